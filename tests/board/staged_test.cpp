// The staged generator: the same moves as the primitives at every node, each
// handed out once, in its phase's order, with the right flags.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "board/legal_move.h"
#include "board/limits.h"
#include "board/move_order_tables.h"
#include "board/pieces.h"
#include "board/see.h"
#include "board/shared_node.h"
#include "tests/board/board_test_util.h"
#include "tests/board/movegen_test_util.h"

namespace {

// The legal moves at a ply by the primitives (rook and bishop promotions
// only at the root).
int reference_moves(Board& board, int ply, Move* out) {
  Move_Generator g(board, nullptr, ply, NullMove);
  Move list[MaxMoves];
  const bool inCheck = board.checkStatus() == InCheck;
  // Evasions are taken as legal already. Captures and quiet moves may still leave the king
  // attacked, so the loop below filters them. Quiet moves go behind the captures in the same
  // array, with the remaining room passed along.
  int n = inCheck ? g.generateEvasions(list) : g.generateCaptures(list);
  if (!inCheck) n += g.generateNonCaptures(list + n, MaxMoves - n);
  int count = 0;
  for (int i = 0; i < n; ++i)
    if (inCheck || leaves_king_safe(board, list[i])) out[count++] = list[i];
  return count;
}

// The expected gain by which captures are ordered.
int capture_score(const Board& board, Move m) {
  // A quiet promotion gains the new piece less the pawn.
  if (m.isPromotion() && !m.isCapture()) return piece_values[m.promoteTo()] - 64;
  int gain = piece_values[m.capture()] - piece_values[type_of(board[m.start()])];
  // Taking a clearly dearer man needs no exchange evaluation, since even losing the capturing man
  // leaves a profit. Near-equal trades do: knight takes bishop is 200 - 192 = 8, not above 10, so
  // the exchange decides.
  if (gain <= 10) return static_exchange(board, m);
  // Added only after the test above. A pawn that takes a rook and becomes a queen scores 320 - 64
  // + 512 = 768.
  if (m.isPromotion()) gain += piece_values[m.promoteTo()] - 64;
  return gain;
}

// Walks the tree through staged generators at real plies, with a hash move
// taken from the position's own legal moves and killers left by sibling
// nodes, checking every node against the primitives.
class StagedWalk {
 public:
  explicit StagedWalk(bool withTables) : withTables_(withTables) {}

  // Draws moves from one generator, checks each as it comes, plays it and recurses, returning the
  // number of leaves. The generator stays in use across the recursion, so the board must be
  // restored before the next draw.
  uint64_t walk(Board& board, int depth, int ply) {
    if (depth == 0) return 1;
    Move reference[MaxMoves];
    const int n = reference_moves(board, ply, reference);
    // The position's hash code picks the move, which keeps runs repeatable, and codes divisible by
    // 4 cover the case without a hash move. The test of n keeps the remainder from dividing by
    // zero.
    const Move hash = n > 0 && board.hashCode() % 4 != 0 ? reference[board.hashCode() % n] : NullMove;
    const bool inCheck = board.checkStatus() == InCheck;
    Move_Generator g(board, withTables_ ? &tables_ : nullptr, ply, hash);

    // served holds moves handed out unmarked, again the marked repeats, and legal those that were
    // played.
    std::set<uint32_t> served, legal, again;
    int lastCaptureScore = 1 << 30;
    uint64_t nodes = 0;
    Move killer = NullMove;
    for (;;) {
      const Move m = inCheck ? g.nextEvasionUnlocked() : g.nextMoveUnlocked();
      if (m.isNull()) break;
      const int phase = g.phase - 1;  // the phase this batch came from
      // A marked move was already served by an earlier phase, for instance as hash move or killer.
      // It is noted but not played, as playing it would count its leaves twice.
      if (m.flags() & MoveSkip) {
        EXPECT_EQ(served.count(m.low), 1u) << "skipped before it was served: " << coord(m);
        again.insert(m.low);
        continue;
      }
      EXPECT_TRUE(served.insert(m.low).second) << "served twice: " << coord(m);
      // Captures of this phase must come with falling scores, none below -10. Anything lower
      // belongs to the losing phase checked next, so a score of exactly -10 still stays here.
      if (phase == (inCheck ? int(Move_Generator::EvasionCapturePhase) : int(Move_Generator::CapturePhase))) {
        const int score = capture_score(board, m);
        EXPECT_LE(score, lastCaptureScore) << coord(m);
        EXPECT_GE(score, -10) << coord(m);
        lastCaptureScore = score;
      }
      if ((!inCheck && phase == Move_Generator::LosingPhase) ||
          (inCheck && phase == Move_Generator::LosingEvasionPhase)) {
        EXPECT_LT(capture_score(board, m), -10) << coord(m);
      }
      // Tested in one direction only: a flagged move must be the single legal evasion, but a
      // single evasion may come without the flag, as the OnlyReply cases show.
      if (m.flags() & MoveOnlyReply) {
        EXPECT_TRUE(inCheck && n == 1) << coord(m);
      }
      // Outside check the generator may hand out moves that expose the king. Evasions get no such
      // filter, so an illegal one would fail the set comparison below.
      if (!inCheck && !leaves_king_safe(board, m)) continue;
      legal.insert(m.low);
      if (!m.isCapture() && !m.isPromotion()) killer = m;
      const BoardState saved = board.state;
      board.doMove(m);
      nodes += walk(board, depth - 1, ply + 1);
      board.undoMove(m, saved);
    }
    EXPECT_EQ(inCheck ? g.nextEvasionUnlocked() : g.nextMoveUnlocked(), NullMove);

    std::set<uint32_t> want;
    for (int i = 0; i < n; ++i) want.insert(reference[i].low);
    EXPECT_EQ(legal, want) << "staged moves differ from the primitives'";
    // A quiet hash move comes again, marked, among the quiet moves.
    if (!inCheck && !hash.isNull() && !hash.isCapture() && !hash.isPromotion()) {
      EXPECT_EQ(again.count(hash.low), 1u) << "hash move " << coord(hash) << " not marked later";
    }
    // The last quiet move played becomes first killer and the old first becomes second, unless it
    // is already first, which would make both equal. Writing after the loop matters: deeper nodes
    // write only to deeper plies, so the entries this node's generator reads do not change while
    // it is in use.
    if (!killer.isNull() && ply < MaxPly && Move(tables_.killer1[ply]) != killer) {
      tables_.killer2[ply] = Move(tables_.killer1[ply]);
      tables_.killer1[ply] = killer;
    }
    return nodes;
  }

 private:
  bool withTables_;
  MoveOrderTables tables_;
};

struct Served {
  std::string move;
  int phase;
  int flags;
};

// Lists what a generator hands out without playing anything. Marked repeats and moves that expose
// the king stay in, so one move may appear in two phases.
std::vector<Served> serve_all(Board& board, const MoveOrderTables* tables, int ply, Move hash) {
  Move_Generator g(board, tables, ply, hash);
  const bool inCheck = board.checkStatus() == InCheck;
  std::vector<Served> out;
  for (Move m; !(m = inCheck ? g.nextEvasionUnlocked() : g.nextMoveUnlocked()).isNull();)
    out.push_back({coord(m), g.phase - 1, m.flags()});
  return out;
}

// Asks for the phase too, because a hash move or killer can come again among the quiet moves. The
// result points into the list, which must outlive it, and is null when nothing matches.
const Served* find(const std::vector<Served>& list, const std::string& move, int phase) {
  for (const Served& s : list)
    if (s.move == move && s.phase == phase) return &s;
  return nullptr;
}

// White wins a queen with a pawn (512), takes a knight defended by a pawn
// with a bishop (exchange -8, kept) and can take a pawn defended by a pawn
// with a bishop (-136, put off to the end).
constexpr const char* Exchanges = "4k3/1p4p1/2p2n2/1B2q1B1/3P4/8/4P3/4K3 w - - 0 1";

}  // namespace

TEST(staged, SameMovesAsThePrimitives) {
  for (const char* fen : table_positions()) {
    // The position with many queens has far more moves per node, so it is walked one ply less.
    const int depth = std::string(fen).starts_with("R6R") ? 2 : 3;
    Board board = board_from_fen(fen);
    Board copy = board;
    EXPECT_EQ(perft_staged(board, depth), perft(copy, depth)) << fen;
    for (bool withTables : {false, true}) {
      Board walked = board_from_fen(fen);
      Board counted = walked;
      StagedWalk walk(withTables);
      // Real plies: below the root only queen and knight promotions.
      const uint64_t reference = [&] {
        // Plain perft cannot serve as reference here: the walk passes real plies, and below the
        // root rook and bishop promotions are left out. This count uses the primitives with the
        // same plies.
        std::function<uint64_t(Board&, int, int)> count = [&](Board& b, int d, int ply) -> uint64_t {
          if (d == 0) return 1;
          Move moves[MaxMoves];
          const int k = reference_moves(b, ply, moves);
          uint64_t total = 0;
          for (int i = 0; i < k; ++i) {
            const BoardState saved = b.state;
            b.doMove(moves[i]);
            total += count(b, d - 1, ply + 1);
            b.undoMove(moves[i], saved);
          }
          return total;
        };
        return count(counted, depth, 0);
      }();
      EXPECT_EQ(walk.walk(walked, depth, 0), reference) << fen << (withTables ? " with tables" : "");
    }
  }
}

TEST(staged, PhaseOrder) {
  Board board = board_from_fen(Exchanges);
  const std::vector<Served> all = serve_all(board, nullptr, 0, NullMove);
  ASSERT_GE(all.size(), 4u);
  EXPECT_EQ(all[0].move, "d4e5");
  EXPECT_EQ(all[1].move, "g5f6");
  EXPECT_EQ(all[1].phase, Move_Generator::CapturePhase);
  EXPECT_EQ(all.back().move, "b5c6");
  EXPECT_EQ(all.back().phase, Move_Generator::LosingPhase);
  // Everything between the two leading captures and the losing one at the end must be quiet, and
  // without tables or a hash move nothing is marked.
  for (size_t i = 2; i + 1 < all.size(); ++i) {
    EXPECT_EQ(all[i].phase, Move_Generator::QuietPhase) << all[i].move;
    EXPECT_EQ(all[i].flags, 0) << all[i].move;
  }
  // Three captures and 17 quiet moves: six by the bishop on g5, four by the one on b5, four by the
  // king and three by the pawns.
  EXPECT_EQ(all.size(), 20u);

  Move_Generator g(board, nullptr, 0, NullMove);
  while (!g.nextMoveUnlocked().isNull()) {
  }
  // An exhausted generator must go on answering with the null move.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g.nextMoveUnlocked(), NullMove);
  EXPECT_FALSE(g.hasMovesLeft());
}

TEST(staged, HashMoveAndKillers) {
  Board board = board_from_fen(Exchanges);
  // A quiet hash move first and again, marked, among the quiet moves.
  auto quiet = serve_all(board, nullptr, 0, move_from_text(board, "e2e3"));
  EXPECT_EQ(quiet[0].move, "e2e3");
  EXPECT_EQ(quiet[0].phase, Move_Generator::HashPhase);
  ASSERT_NE(find(quiet, "e2e3", Move_Generator::QuietPhase), nullptr);
  EXPECT_EQ(find(quiet, "e2e3", Move_Generator::QuietPhase)->flags & MoveSkip, MoveSkip);
  // A capturing hash move first and nowhere else.
  auto capture = serve_all(board, nullptr, 0, move_from_text(board, "b5c6"));
  // Without a hash move this capture comes last, in the losing phase. The count below makes sure
  // it does not turn up there again, not even marked.
  EXPECT_EQ(capture[0].move, "b5c6");
  int count = 0;
  for (const Served& s : capture) count += s.move == "b5c6";
  EXPECT_EQ(count, 1);

  // Killers of the ply, and from ply 2 on those of two plies earlier.
  struct Case {
    int ply;
    std::vector<std::string> served;  // by the two killer phases, in order
  };
  // At ply 2 the two sources alternate: first killer of the ply, first killer of ply 0, then the
  // second killers in the same order.
  const Case cases[] = {{0, {"e2e3", "e1f1"}}, {1, {"e2e3", "e1f1"}}, {2, {"e2e3", "e2e4", "e1f1", "e1d1"}}};
  for (const Case& c : cases) {
    MoveOrderTables tables;
    tables.killer1[c.ply] = move_from_text(board, "e2e3");
    tables.killer2[c.ply] = move_from_text(board, "e1f1");
    // For plies 0 and 1 there is no ply two earlier, so these entries go to ply 40, and neither
    // e2e4 nor e1d1 may come out of the killer phases.
    tables.killer1[c.ply > 1 ? c.ply - 2 : 40] = move_from_text(board, "e2e4");
    tables.killer2[c.ply > 1 ? c.ply - 2 : 40] = move_from_text(board, "e1d1");
    std::vector<std::string> killers;
    for (const Served& s : serve_all(board, &tables, c.ply, NullMove)) {
      if (s.phase == Move_Generator::Killer1Phase || s.phase == Move_Generator::Killer2Phase) {
        killers.push_back(s.move);
      } else if (s.phase == Move_Generator::QuietPhase &&
                 std::find(c.served.begin(), c.served.end(), s.move) != c.served.end()) {
        EXPECT_EQ(s.flags & MoveSkip, MoveSkip) << s.move << " at ply " << c.ply;
      }
    }
    EXPECT_EQ(killers, c.served) << "ply " << c.ply;
  }
}

TEST(staged, KillerPlayability) {
  struct Case {
    const char* fen;
    const char* killer;
    bool playable;
  };
  // A killer comes from another position, so path, rights and attacked squares must be tested in
  // this one. An attack on b1 does not stop queenside castling, since the king crosses only d1 and
  // lands on c1.
  const Case cases[] = {
      {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2e4", true},
      {"4k3/8/8/8/8/4n3/4P3/4K3 w - - 0 1", "e2e4", false},  // the square in between is taken
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1g1", true},
      {"4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1", "e1g1", false},  // in check
      {"4k3/8/8/8/8/8/5r2/R3K2R w KQ - 0 1", "e1g1", false},  // f1 attacked
      {"4k3/8/8/8/8/8/1r6/R3K2R w KQ - 0 1", "e1c1", true},   // only b1 attacked
      {"4k3/8/8/8/8/8/8/R3K2R w K - 0 1", "e1c1", false},     // no right
      {"4k3/8/8/8/8/8/8/B3K3 w - - 0 1", "a1h8", true},
      {"4k3/8/8/8/8/2p5/8/B3K3 w - - 0 1", "a1h8", false},    // blocked on the way
  };
  for (const Case& c : cases) {
    Board board = board_from_fen(c.fen);
    EXPECT_EQ(killer_is_playable(board, move_from_text(board, c.killer)), c.playable) << c.fen << " " << c.killer;
  }
  // A capture, a man of the other side, an occupied destination.
  Board board = board_from_fen(Exchanges);
  EXPECT_FALSE(killer_is_playable(board, move_from_text(board, "d4e5")));
  EXPECT_FALSE(killer_is_playable(board, pack_move(12, 20, NoPiece, Queen, Empty, NormalMove)));
}

TEST(staged, HistoryReductionHint) {
  Board board = board_from_fen(Exchanges);
  struct Case {
    int successes, tries;
    bool reducible;
  };
  // The hint follows the share of successes: 5 of 20 is low enough, 3 of 5 and 1 of 1 are not. In
  // the last case doubling the successes would no longer fit a 32-bit int, and the move must still
  // not be flagged.
  const Case cases[] = {{5, 20, true}, {3, 5, false}, {1, 1, false}, {2000000000, 3, false}};
  for (const Case& c : cases) {
    MoveOrderTables tables;
    const Move m = move_from_text(board, "b5a4");  // early in the order, not moved to the front
    tables.history[White][m.start()][m.dest()].successes = c.successes;
    tables.history[White][m.start()][m.dest()].tries = c.tries;
    const auto all = serve_all(board, &tables, 0, NullMove);
    const Served* s = find(all, "b5a4", Move_Generator::QuietPhase);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ((s->flags & MoveReducible) != 0, c.reducible) << c.successes << "/" << c.tries;
  }
}

TEST(staged, QuietMovesToTheFront) {
  Board board = board_from_fen(Exchanges);
  MoveOrderTables tables;
  // With every counter 0 the last two candidates lead: the scan's final best
  // first, the one it displaced second.
  auto flat = serve_all(board, &tables, 0, NullMove);
  std::vector<std::string> quiet;
  for (const Served& s : flat)
    if (s.phase == Move_Generator::QuietPhase) quiet.push_back(s.move);
  ASSERT_GE(quiet.size(), 3u);
  EXPECT_EQ(quiet[0], "e2e4");
  EXPECT_EQ(quiet[1], "e2e3");

  // Counters belong to a piece and its destination. The bishop on g5 can also go to d2, but only
  // the king's counter is 9 there, so e1d2 leads and b5d3 follows with 5.
  tables.pieceTo[make_piece(Bishop, White)][square_from_text("d3")] = 5;
  tables.pieceTo[make_piece(King, White)][square_from_text("d2")] = 9;
  quiet.clear();
  for (const Served& s : serve_all(board, &tables, 0, NullMove))
    if (s.phase == Move_Generator::QuietPhase) quiet.push_back(s.move);
  EXPECT_EQ(quiet[0], "e1d2");
  EXPECT_EQ(quiet[1], "b5d3");
}

TEST(staged, OnlyReply) {
  struct Case {
    const char* what;
    const char* fen;
    int flaggedPhase;  // -1: no move carries the flag
  };
  // In the first position the king's only way out is g1. In the second the rook takes the
  // undefended knight on f2, and that winning capture comes unflagged. In the third the pawn on e3
  // defends the knight, the capture loses 320 - 192 = 128, and the flag is expected in the losing
  // phase.
  const Case cases[] = {
      {"one king move", "k7/8/8/8/8/8/5nPP/7K w - - 0 1", Move_Generator::BlockPhase},
      {"one winning capture", "k7/5R2/8/8/8/8/4nnPP/7K w - - 0 1", -1},
      {"one losing capture", "k7/5R2/8/8/8/4p3/4nnPP/7K w - - 0 1", Move_Generator::LosingEvasionPhase},
  };
  for (const Case& c : cases) {
    Board board = board_from_fen(c.fen);
    const auto all = serve_all(board, nullptr, 3, NullMove);
    // Stops the test here unless exactly one move came out, since the next line reads the first
    // entry.
    ASSERT_EQ(all.size(), 1u) << c.what;
    EXPECT_EQ(all[0].flags & MoveOnlyReply ? all[0].phase : -1, c.flaggedPhase) << c.what;
  }
}

TEST(staged, SplitServesTheRest) {
  for (const char* fen : {Exchanges, "k7/5R2/8/8/8/4p3/4nnPP/7K w - - 0 1"}) {
    Board board = board_from_fen(fen);
    const bool inCheck = board.checkStatus() == InCheck;
    Move_Generator whole(board, nullptr, 0, NullMove), split(board, nullptr, 0, NullMove);
    std::vector<std::string> want;
    for (Move m; !(m = inCheck ? whole.nextEvasionUnlocked() : whole.nextMoveUnlocked()).isNull();)
      want.push_back(coord(m));

    std::vector<std::string> got;
    // Outside check the split happens after two draws. The position in check has a single reply,
    // so there it must come before the first.
    const size_t before = inCheck ? 0 : 2;
    for (size_t i = 0; i < before; ++i) got.push_back(coord(split.nextMoveUnlocked()));
    SharedMoves point;
    SharedNode node;
    node.splitPoint = &point;
    // The split gathers all moves not yet drawn and returns their number: 20 - 2 = 18 for the
    // first position, 1 for the second.
    EXPECT_EQ(split.initSplit(node), int(want.size() - before));
    node.helpers = 1;  // drawn under the lock from now on
    for (Move m; !(m = inCheck ? split.nextEvasion(node) : split.nextMove(node)).isNull();) got.push_back(coord(m));
    EXPECT_EQ(got, want) << fen;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(split.nextMove(node), NullMove);
    EXPECT_EQ(split.phase, Move_Generator::SplitPhase);
  }
}

TEST(staged, RootGeneratorServesItsList) {
  Board board;
  Move list[MaxMoves];
  const int n = legal_moves(board, false, list);
  // The list is the test's own array. Its length has to be set separately through batchCount
  // before the first draw.
  Root_Move_Generator root(board, nullptr, list);
  root.batchCount = n;
  SharedNode node;
  // Every draw goes through the base type, so the root's list must be served from there as well.
  Move_Generator& generator = root;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(generator.nextMove(node), list[i]);
  // Reports the moves left without using one up: the next draw still gives list[5].
  EXPECT_EQ(generator.initSplit(node), n - 5);
  EXPECT_EQ(generator.nextEvasion(node), list[5]);
  // Moving the index to the end of the list exhausts the generator at once.
  root.index = n;
  EXPECT_EQ(generator.nextMove(node), NullMove);
}
