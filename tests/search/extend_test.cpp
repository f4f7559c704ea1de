// Extensions, reductions and futility pruning of single moves.
#include <gtest/gtest.h>

#include "board/move_builder.h"
#include "config/options.h"
#include "search/root_search.h"
#include "search/search_controller.h"
#include "search/statistics.h"
#include "tests/support/search_harness.h"

namespace {

// Calls extendOrPrune directly on one hand-filled frame, without running a search. The root search
// is shared by the tests, so each call sets the frame values it depends on.
class extend : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = options.search;
    rs.stats = &stats;
    rs.iteration = 5;  // full extensions up to ply 10
  }
  // The tests switch single search options on and off, and later tests must find the defaults
  // again.
  void TearDown() override { options.search = saved; }

  // Depth is counted in units of 12 to a ply. The default evaluation lies far below alpha, so at
  // small depths a move that is neither first nor extended is open to futility pruning.
  struct Node {
    int ply = 3;
    int depth = 24;
    Move previous = NullMove;
    int threats = 0;
    int movesSearched = 1;
    int eval = -10000;
    int alpha = 0;
  };

  // Sets up the position and the frame, then returns the change of depth, or Pruned. The previous
  // move goes into the frame one ply up, where a recapture is looked for, so ply must be at least
  // 1.
  int call(const char* fen, const char* move, const Node& at, int flags = 0) {
    EXPECT_TRUE(board_from_fen(fen, board)) << fen;
    Move m = create_move(board, square_from_text(move), square_from_text(move + 2));
    m.addFlags(flags);
    NodeInfo* n = &rs.frames[at.ply];
    (n - 1)->currentMove = at.previous;
    n->threats = at.threats;
    n->movesSearched = at.movesSearched;
    n->eval = at.eval;
    n->alpha = at.alpha;
    return rs.extendOrPrune(board, n, n, board.givesCheck(m), at.ply, at.depth, m);
  }
  // Tells which rules fired in the last call at this ply, as each rule has its own bit.
  int flagsOf(int ply) const { return rs.frames[ply].extensionFlags; }

  RootSearch& rs = *test_controller().getRootSearch();
  Statistics stats;
  SearchOptions saved;
  Board board;
};

constexpr const char* RookCheck = "4k3/8/8/8/8/8/8/R3K3 w - - 0 1";      // a1a8+
constexpr const char* Recapture = "4k3/8/8/3b4/8/4N3/8/R2QK3 w - - 0 1";  // e3d5 after BxN
constexpr const char* RookRecapture = "4k3/8/8/3b4/8/8/8/3RK2Q w - - 0 1";
constexpr const char* Pawns = "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1";
constexpr const char* FreePawn = "4k3/8/8/8/4P3/8/8/4K3 w - - 0 1";
constexpr const char* QuietKnight = "4k3/8/8/8/8/8/8/1N2K3 w - - 0 1";

// Packs the capture from its parts, because in the test positions it has already been made and the
// board no longer shows the victim.
Move black_takes(const char* from, const char* on, PieceType mover, PieceType victim) {
  return pack_move(square_from_text(from), square_from_text(on), NoPiece, mover, victim, NormalMove);
}

// The full extension is 12, and past ply 10 it is halved to 6. A threat alone adds 6; together
// with a check the sum is capped at 12, but both bits are set: 0x02 + 0x80 = 0x82.
TEST_F(extend, CheckIsHalvedBeyondThePlyLimit) {
  EXPECT_EQ(call(RookCheck, "a1a8", {.ply = 3}), 12);
  EXPECT_EQ(flagsOf(3), 0x02);
  EXPECT_EQ(call(RookCheck, "a1a8", {.ply = 11}), 6);
  EXPECT_EQ(stats.checkExtensions, 2u);
  // A check with a mate threat pending: min(12 + 6, 12).
  EXPECT_EQ(call(RookCheck, "a1a8", {.ply = 3, .threats = 1}), 12);
  EXPECT_EQ(flagsOf(3), 0x82);
  EXPECT_EQ(call(QuietKnight, "b1c3", {.ply = 3, .threats = 1}), 6);
}

// The piece won back has to match the one lost. A bishop for a knight counts and gives 9, or 9 / 2
// = 4 past the limit; a bishop for a rook does not.
TEST_F(extend, RecaptureOfAnEqualPiece) {
  options.search.extensions.recapture = 1;
  const Move bxn = black_takes("b7", "d5", Bishop, Knight);
  EXPECT_EQ(call(Recapture, "e3d5", {.ply = 3, .previous = bxn}), 9);
  EXPECT_EQ(flagsOf(3), 0x01);
  EXPECT_EQ(call(Recapture, "e3d5", {.ply = 11, .previous = bxn}), 4);
  EXPECT_EQ(stats.recaptureExtensions, 2u);
  const Move bxr = black_takes("b7", "d5", Bishop, Rook);
  // Counting this as the first move keeps futility pruning out, so the 0 shows that no extension
  // was given.
  EXPECT_EQ(call(RookRecapture, "d1d5", {.ply = 3, .previous = bxr, .movesSearched = 0}), 0);
  EXPECT_EQ(stats.recaptureExtensions, 2u);
}

// A reduction needs the MoveReducible flag and a depth above 36. A move left alone must also clear
// the bits of the call before it.
TEST_F(extend, LateQuietMovesAreReducedAboveThreePlies) {
  EXPECT_EQ(call(QuietKnight, "b1c3", {.depth = 48}, MoveReducible), -12);
  EXPECT_EQ(flagsOf(3), 0x40);
  EXPECT_EQ(call(QuietKnight, "b1c3", {.depth = 48}), 0);  // a good history
  // The 0 is due to the depth. With movesSearched at 1 the low evaluation would have the move
  // pruned here instead.
  EXPECT_EQ(call(QuietKnight, "b1c3", {.depth = 36, .movesSearched = 0}, MoveReducible), 0);
  EXPECT_EQ(flagsOf(3), 0);
}

// A push that makes the pawn passed, or takes a passed pawn to the sixth rank, keeps its full
// depth; a passed pawn going from e4 to e5 is reduced like other quiet moves.
TEST_F(extend, PassedPawnPushes) {
  EXPECT_EQ(call(Pawns, "e4e5", {.depth = 48}, MoveReducible), 0);      // becomes passed
  EXPECT_EQ(call(FreePawn, "e4e5", {.depth = 48}, MoveReducible), -12); // already passed
  EXPECT_EQ(call("4k3/8/8/4P3/8/8/8/4K3 w - - 0 1", "e5e6", {.depth = 48}, MoveReducible), 0);
}

TEST_F(extend, FutilityNearTheLeaves) {
  const Node node{.depth = 24, .movesSearched = 1, .eval = 30, .alpha = 150};
  EXPECT_EQ(call(Pawns, "e4e5", node), Pruned);       // 30 + 112 < 150
  EXPECT_EQ(call(Pawns, "e4d5", node), 0);            // 30 + 112 + 64 >= 150
  Node first = node;
  // The first move is searched whatever the evaluation says, so a node doesn't end up with no move
  // tried.
  first.movesSearched = 0;
  EXPECT_EQ(call(Pawns, "e4e5", first), 0);
  Node deeper = node;
  // One ply deeper the margin is wider: 30 + 320 = 350 is not below 150, so the move stays.
  deeper.depth = 36;                                   // margin 320
  EXPECT_EQ(call(Pawns, "e4e5", deeper), 0);
}

// Each row names one setting by member pointer and runs it on and off. When on, the extension or
// reduction appears and its counter reads 1; when off, both are 0.
TEST_F(extend, EverySettingTurnedOffKeepsItsCounterAtZero) {
  struct Case {
    int SearchOptions::*flag;
    int ExtensionOptions::*extension;
    const char* fen;
    const char* move;
    Node node;
    int moveFlags;
    Relaxed<uint64_t> Statistics::*counter;
    int extended;
  };
  const Move bxn = black_takes("b7", "d5", Bishop, Knight);
  const Case cases[] = {
      {nullptr, &ExtensionOptions::forced, QuietKnight, "b1c3", {}, MoveOnlyReply, &Statistics::forcedExtensions, 12},
      {nullptr, &ExtensionOptions::check, RookCheck, "a1a8", {}, 0, &Statistics::checkExtensions, 12},
      {nullptr, &ExtensionOptions::pawn, "4k3/8/4P3/8/8/8/8/4K3 w - - 0 1", "e6e7", {}, 0,
       &Statistics::pawnExtensions, 12},
      {nullptr, &ExtensionOptions::recapture, Recapture, "e3d5", {.previous = bxn}, 0,
       &Statistics::recaptureExtensions, 9},
      {nullptr, &ExtensionOptions::threat, QuietKnight, "b1c3", {.threats = 1}, 0, &Statistics::threatExtensions, 6},
      {&SearchOptions::late_move_reductions, nullptr, QuietKnight, "b1c3", {.depth = 48}, MoveReducible, nullptr, -12},
  };
  for (const Case& c : cases) {
    for (int on : {1, 0}) {
      // Starts again from the defaults, so one setting at a time is changed.
      options.search = saved;
      if (c.flag) options.search.*c.flag = on;
      else options.search.extensions.*c.extension = on;
      stats.clear();
      Node node = c.node;
      // At depth 24 the row with its extension off would otherwise come back as Pruned and not as
      // 0.
      node.movesSearched = 0;
      EXPECT_EQ(call(c.fen, c.move, node, c.moveFlags), on ? c.extended : 0) << c.move << " " << on;
      if (c.counter) EXPECT_EQ((stats.*c.counter).load(), on ? 1u : 0u) << c.move;
      else EXPECT_EQ(flagsOf(3) & 0x40, on ? 0x40 : 0);
    }
  }
}

// The total reduction in these rows is 36 or 48. At depth 48 one opposing piece gives 48 - 36 = 12
// and two give 48 - 48 = 0; at 47 even three leave it at 36. The result may be negative: 24 - 36 =
// -12.
TEST(extend_null, NullMoveDepth) {
  struct Case { int depth, opponentPieces, nullDepth; };
  const Case cases[] = {{48, 1, 12}, {48, 2, 0}, {36, 2, 0}, {24, 1, -12}, {84, 0, 36}, {47, 3, 11}};
  for (const Case& c : cases)
    EXPECT_EQ(null_move_depth(c.depth, 24, c.opponentPieces), c.nullDepth) << c.depth;
}

}  // namespace
