// Solving works backwards from the mates: a position whose every move leads
// to an opponent's win is lost one ply after the longest of them; a position
// with a move to an opponent's loss is won one ply after the shortest.
// Positions are finished in order of plies, so the first value a position
// gets is its distance to mate.  Captures and promotions leave the table and
// take the value of the smaller (or other) table; what is never finished is
// a draw.
#include "tools/tb_fixture_gen/solver.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <cstdio>
#include <cstdlib>

namespace fixture {

namespace {

// Computes the distance to mate of every placement of a table's men, with squares numbered 0 to
// 63, the file in the low three bits. Table::solve visits each index once, using successors to
// count the moves and to price those that leave the table through Library::lookup, then spreads
// finished values back through predecessors. These two move generators must agree, since each
// finished successor is counted off exactly once. forwardCheck then derives each value again from
// successors alone. Work is split over threads by for_each_index, so what a visit writes is per
// index, per thread or atomic.
int file_of(int sq) { return sq & 7; }
int rank_of(int sq) { return sq >> 3; }

// A change of file and rank, kept apart so that offset can see a move leaving the board.
struct Step {
  int df, dr;
};
constexpr Step knight_steps[] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr Step king_steps[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr Step bishop_steps[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
constexpr Step rook_steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

bool slides(int kind) { return kind == Bishop || kind == Rook || kind == Queen; }

// The steps of a piece (not a pawn): a list and its length.
const Step* steps_of(int kind, int& n) {
  switch (kind) {
    case Knight: n = 8; return knight_steps;
    case Bishop: n = 4; return bishop_steps;
    case Rook: n = 4; return rook_steps;
    // Queen and king share the eight directions; slides tells callers which of them goes further
    // than one step.
    default: n = 8; return king_steps;  // queen and king
  }
}

// Gives -1 off the board. From square 7 the step {1, 0} reaches file 8 and gives -1, where adding
// 1 to the square would wrap to the next rank.
int offset(int sq, Step s, int times = 1) {
  const int f = file_of(sq) + s.df * times, r = rank_of(sq) + s.dr * times;
  return (f < 0 || f > 7 || r < 0 || r > 7) ? -1 : r * 8 + f;
}

int pawn_direction(int side) { return side == WhiteSide ? 1 : -1; }

// Men on squares: 0 empty, else the man's number + 1.
struct Board {
  // Subtracting 1 gives the index into the men, and turns an empty square into -1.
  int8_t at[64] = {};
};

// Tells whether m on from attacks to, whoever stands there. Only sliding pieces need the board,
// for the squares between.
bool attacks(const Man& m, int from, int to, const Board& b) {
  const int df = file_of(to) - file_of(from), dr = rank_of(to) - rank_of(from);
  if (from == to) return false;
  switch (m.kind) {
    case Pawn: return dr == pawn_direction(m.side) && (df == 1 || df == -1);
    case Knight: return (std::abs(df) == 1 && std::abs(dr) == 2) || (std::abs(df) == 2 && std::abs(dr) == 1);
    case King: return std::abs(df) <= 1 && std::abs(dr) <= 1;
    default: break;
  }
  const bool straight = df == 0 || dr == 0, diagonal = std::abs(df) == std::abs(dr);
  if (m.kind == Bishop && !diagonal) return false;
  if (m.kind == Rook && !straight) return false;
  if (!straight && !diagonal) return false;
  // The signs of the differences give one step along the line. From 0 to 27 both differences are
  // 3, the step is {1, 1} and squares 9 and 18 must be empty. The line tests above ensure that the
  // walk meets to.
  const Step s{(df > 0) - (df < 0), (dr > 0) - (dr < 0)};
  for (int sq = offset(from, s); sq != to; sq = offset(sq, s))
    if (b.at[sq]) return false;
  return true;
}

// The square of `side`'s king is attacked by a man of the other side.
bool in_check(const std::vector<Man>& men, const int* squares, int count, int side, const Board& b) {
  // The king must be on the board. Captured men carry square -1 and are skipped below, while the
  // other king counts as an attacker, which is what keeps the kings apart.
  const int king = squares[side];  // men 0 and 1 are the kings
  for (int i = 0; i < count; ++i)
    if (men[size_t(i)].side != side && squares[i] >= 0 && attacks(men[size_t(i)], squares[i], king, b))
      return true;
  return false;
}

Board board_of(const int* squares, int count) {
  Board b;
  for (int i = 0; i < count; ++i)
    if (squares[i] >= 0) b.at[squares[i]] = int8_t(i + 1);
  return b;
}

// Calls visit(thread, index) for every index below size, each thread taking
// every threads-th block of indexes.
template <typename Visit>
void for_each_index(uint64_t size, int threads, Visit visit) {
  // Starting a thread costs more than a small range takes.
  if (size < 50000) {
    for (uint64_t index = 0; index < size; ++index) visit(0, index);
    return;
  }
  // With 524288 indexes and 4 threads a block is 8193 long; thread 1 starts at 8193 and goes on at
  // 40965. Interleaving the blocks spreads costly regions of the index over the threads.
  const uint64_t chunk = std::max<uint64_t>(256, size / uint64_t(threads * 16) + 1);
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([=, &visit] {
      for (uint64_t first = uint64_t(t) * chunk; first < size; first += uint64_t(threads) * chunk)
        for (uint64_t index = first; index < std::min(size, first + chunk); ++index) visit(t, index);
    });
  // All visits are done on return, so callers may merge per-thread lists without locks.
  for (std::thread& th : pool) th.join();
}

// Turns the opponent's result after a move into the mover's, one ply longer: a loss in 0 plies
// becomes a win in 1. Other states give the default Result, a draw.
Result mover_view(Result r) {
  Result out;
  if (r.state == Result::Loss) out = {Result::Win, uint8_t(r.plies + 1)};
  else if (r.state == Result::Win) out = {Result::Loss, uint8_t(r.plies + 1)};
  return out;
}

std::vector<Man> men_of(const std::string& name) {
  // The kings come first whatever the name says, so that a side's number is also its king's index.
  // For kqkr the men are both kings, then the queen of side 0 and the rook of side 1.
  std::vector<Man> men = {{King, WhiteSide}, {King, BlackSide}};
  int side = -1;
  for (char c : name) {
    if (c == 'k') {
      ++side;
      continue;
    }
    const int kind = c == 'p' ? Pawn : c == 'n' ? Knight : c == 'b' ? Bishop : c == 'r' ? Rook : Queen;
    men.push_back({kind, side});
  }
  return men;
}

}  // namespace

// What the mover can do in one position. Moves that keep the material are listed as indexes in
// next; captures and promotions are exits, summed up at once from the mover's view with the move
// itself counted in the plies.
struct Table::Successors {
  int inTable = 0;
  uint64_t next[160];
  bool anyMove = false;
  bool exitDraw = false;
  int exitWin = -1;   // fewest plies to a win through an exit, or -1
  int exitLoss = -1;  // most plies to a loss through an exit, or -1
};

Table::Table(const std::string& name) : name_(name), men_(men_of(name)) {
  // Two sides to move times 64 squares a man: 524288 indexes for three men, including many that
  // are illegal.
  size_ = 2;
  for (size_t i = 0; i < men_.size(); ++i) size_ *= 64;
}

// The side to move is the highest digit and the last man the lowest, in base 64. Side 1 with men
// on 4, 60 and 0 gives 68, then 4412, then 282368. Squares must be 0 to 63, so a captured man's -1
// may not come here.
uint64_t Table::encode(const Position& p) const {
  uint64_t index = uint64_t(p.toMove);
  for (int i = 0; i < count(); ++i) index = index * 64 + uint64_t(p.square[i]);
  return index;
}

Position Table::decode(uint64_t index) const {
  Position p{};
  // Takes the digits off in reverse order of encode; what is left after the last man is the side
  // to move.
  for (int i = count() - 1; i >= 0; --i) {
    p.square[i] = int(index % 64);
    index /= 64;
  }
  p.toMove = int(index);
  return p;
}

// Refuses two men on one square, pawns on the end ranks, and positions where the side that has
// just moved stands in check.
bool Table::legal(const Position& p) const {
  Board b;
  for (int i = 0; i < count(); ++i) {
    const int sq = p.square[i];
    if (b.at[sq]) return false;
    if (men_[size_t(i)].kind == Pawn && (rank_of(sq) == 0 || rank_of(sq) == 7)) return false;
    b.at[sq] = int8_t(i + 1);
  }
  return !in_check(men_, p.square, count(), 1 - p.toMove, b);
}

void Table::successors(const Position& p, const Library& smaller, Successors& out) const {
  out.inTable = 0;
  out.anyMove = out.exitDraw = false;
  out.exitWin = out.exitLoss = -1;
  const Board b = board_of(p.square, count());
  const int mover = p.toMove;
  // Tries one move on copies of the squares and the board, and files it as an in-table successor
  // or an exit.
  auto consider = [&](int man, int to, int promotion) {
    int squares[MaxMen];
    std::copy(p.square, p.square + count(), squares);
    const int victim = b.at[to] - 1;
    squares[man] = to;
    // A captured man gets -1 so that it gives no check below and drops out of the material looked
    // up.
    if (victim >= 0) squares[victim] = -1;
    Board after = b;
    after.at[p.square[man]] = 0;
    after.at[to] = int8_t(man + 1);
    // Returning before anyMove is set means that anyMove stays false exactly for mate and
    // stalemate.
    if (in_check(men_, squares, count(), mover, after)) return;
    out.anyMove = true;
    if (victim < 0 && promotion == 0) {
      Position next{};
      std::copy(squares, squares + count(), next.square);
      next.toMove = 1 - mover;
      out.next[out.inTable++] = encode(next);
      return;
    }
    // An exit changes the material, so the remaining men are packed together, with a promoted pawn
    // under its new kind, and looked up with the opponent to move.
    Man men[MaxMen];
    int at[MaxMen];
    int left = 0;
    for (int i = 0; i < count(); ++i) {
      if (squares[i] < 0) continue;
      men[left] = men_[size_t(i)];
      if (i == man && promotion) men[left].kind = promotion;
      at[left++] = squares[i];
    }
    const Result r = mover_view(smaller.lookup(men, at, left, 1 - mover));
    // The mover picks the quickest win but, when lost, the longest defence, hence the fewest plies
    // here and the most below.
    if (r.state == Result::Win && (out.exitWin < 0 || r.plies < out.exitWin)) out.exitWin = r.plies;
    if (r.state == Result::Loss && r.plies > out.exitLoss) out.exitLoss = r.plies;
    if (r.state == Result::Draw) out.exitDraw = true;
  };
  auto target_ok = [&](int to) {
    const int there = b.at[to] - 1;
    return there < 0 || (men_[size_t(there)].side != mover && men_[size_t(there)].kind != King);
  };

  for (int i = 0; i < count(); ++i) {
    const Man& m = men_[size_t(i)];
    if (m.side != mover) continue;
    const int from = p.square[i];
    if (m.kind == Pawn) {
      const int dir = pawn_direction(mover);
      const int last = mover == WhiteSide ? 7 : 0;
      auto pawn_move = [&](int to) {
        if (rank_of(to) == last)
          for (int promotion : {Queen, Rook, Bishop, Knight}) consider(i, to, promotion);
        else consider(i, to, 0);
      };
      const int one = offset(from, {0, dir});
      if (one >= 0 && !b.at[one]) {
        pawn_move(one);
        // two can be -1 for a pawn near the last rank; the test of the starting rank comes first
        // and keeps it from being used as a board index.
        const int two = offset(from, {0, dir}, 2);
        if (rank_of(from) == (mover == WhiteSide ? 1 : 6) && !b.at[two]) consider(i, two, 0);
      }
      // A diagonal step needs an enemy man on its square. No table built here has pawns on both
      // sides, so en passant does not arise.
      for (int df : {-1, 1}) {
        const int to = offset(from, {df, dir});
        if (to >= 0 && b.at[to] && target_ok(to)) pawn_move(to);
      }
      continue;
    }
    int n;
    const Step* steps = steps_of(m.kind, n);
    for (int k = 0; k < n; ++k)
      for (int sq = offset(from, steps[k]); sq >= 0; sq = offset(sq, steps[k])) {
        if (target_ok(sq)) consider(i, sq, 0);
        // The first occupied square ends a line after it has been tried as a capture; knights and
        // kings stop after one step.
        if (b.at[sq] || !slides(m.kind)) break;
      }
  }
}

// Takes back only moves that neither capture nor promote, the ones successors puts in next. Each
// such move must appear here exactly once, or the counts in solve would go wrong.
void Table::predecessors(const Position& p, std::vector<uint64_t>& out) const {
  out.clear();
  const Board b = board_of(p.square, count());
  const int mover = 1 - p.toMove;  // who made the last move
  // Only the check of the side now to move can make the position before
  // illegal: the men stand apart and pawns stay off the last ranks.
  auto add = [&](int man, int from) {
    Position prev = p;
    prev.square[man] = from;
    prev.toMove = mover;
    Board before = b;
    before.at[p.square[man]] = 0;
    before.at[from] = int8_t(man + 1);
    if (!in_check(men_, prev.square, count(), p.toMove, before)) out.push_back(encode(prev));
  };
  for (int i = 0; i < count(); ++i) {
    const Man& m = men_[size_t(i)];
    if (m.side != mover) continue;
    const int at = p.square[i];
    if (m.kind == Pawn) {
      const int back = -pawn_direction(mover);
      const int one = offset(at, {0, back});
      const int first = mover == WhiteSide ? 1 : 6;
      // A blocked square behind the pawn rules out the double step as well, since that passes over
      // it.
      if (one < 0 || b.at[one] || rank_of(one) == 0 || rank_of(one) == 7) continue;
      add(i, one);
      // A white pawn on 28 can come from 20, and as 20 is on the rank after the starting one, also
      // from 12.
      if (rank_of(one) == first + pawn_direction(mover)) {
        const int two = offset(at, {0, back}, 2);
        if (!b.at[two]) add(i, two);
      }
      continue;
    }
    int n;
    const Step* steps = steps_of(m.kind, n);
    for (int k = 0; k < n; ++k)
      for (int sq = offset(at, steps[k]); sq >= 0 && !b.at[sq]; sq = offset(sq, steps[k])) {
        add(i, sq);
        if (!slides(m.kind)) break;
      }
  }
}

void Table::solve(const Library& smaller, int threads) {
  // Final means the value is settled; Done means the position's turn in the due lists has come. A
  // win found from a lost successor is Final at once but Done only at its own ply, when it is
  // passed on. ExitWin and ExitDraw mark positions that cannot be lost.
  enum Flag : uint8_t { Final = 1, Done = 2, ExitWin = 4, ExitDraw = 8 };
  results_.assign(size_, Result{});
  // remaining counts the in-table moves not yet known to lose. exitLoss holds the longest loss
  // through an exit, with 0 for none.
  std::vector<uint8_t> flags(size_, 0), remaining(size_, 0), exitLoss(size_, 0);
  std::vector<std::vector<uint32_t>> due(256);  // by plies: positions to finish, bit 0 set for wins


  // The first pass: each thread keeps its own lists of positions due.
  std::vector<std::vector<std::vector<uint32_t>>> dueOf(size_t(threads), std::vector<std::vector<uint32_t>>(256));
  for_each_index(size_, threads, [&](int thread, uint64_t index) {
    std::vector<std::vector<uint32_t>>& mine = dueOf[size_t(thread)];
    auto later = [&](bool win, int plies) {
      if (plies > 255) {
        std::fprintf(stderr, "tb_fixture_gen: %s: a line longer than 255 plies\n", name_.c_str());
        std::exit(1);
      }
      // The shifted index fits 32 bits for up to five men, whose indexes stay below 2 to the power
      // 31.
      mine[size_t(plies)].push_back(uint32_t(index << 1 | (win ? 1 : 0)));
    };
    const Position p = decode(index);
    if (!legal(p)) {
      results_[index].state = Result::Illegal;
      flags[index] = Final | Done;
      return;
    }
    Successors s;
    successors(p, smaller, s);
    remaining[index] = uint8_t(s.inTable);
    exitLoss[index] = uint8_t(s.exitLoss < 0 ? 0 : s.exitLoss);
    if (!s.anyMove) {
      const Board b = board_of(p.square, count());
      // A mate is the start of all backward work, due at ply 0. A stalemate keeps its default
      // result and is closed here, so nothing can change it.
      if (in_check(men_, p.square, count(), p.toMove, b)) later(false, 0);
      else flags[index] = Final | Done;  // stalemate
      return;
    }
    uint8_t f = 0;
    // Queued rather than settled, because a quicker win inside the table may still turn up. If one
    // does, the later entry finds Done set and is dropped.
    if (s.exitWin >= 0) {
      f |= ExitWin;
      later(true, s.exitWin);
    }
    if (s.exitDraw) f |= ExitDraw;
    flags[index] = f;
    // All moves leave the table and lose, so no count will ever reach 0 for this position and it
    // has to be queued here.
    if (s.inTable == 0 && s.exitWin < 0 && !s.exitDraw) later(false, s.exitLoss);
  });
  for (auto& mine : dueOf)
    for (size_t plies = 0; plies < 256; ++plies) due[plies].insert(due[plies].end(), mine[plies].begin(), mine[plies].end());

  // Ply by ply: first every position due is finished, then the positions
  // before them learn of it.  Flags and counts change atomically, since the
  // threads share the positions before.
  auto flag = [&](uint64_t i) { return std::atomic_ref<uint8_t>(flags[i]); };
  for (int plies = 0; plies < 256; ++plies) {
    std::vector<uint32_t>& now = due[size_t(plies)];
    for_each_index(now.size(), threads, [&](int, uint64_t k) {
      const uint64_t index = now[k] >> 1;
      const bool win = now[k] & 1;
      // fetch_or returns the flags from before, so of several entries for one position only one
      // goes on. The mark ~0u tells the second loop to skip the rest.
      if (flag(index).fetch_or(Done) & Done) {
        now[k] = ~0u;  // finished already
        return;
      }
      results_[index] = {win ? Result::Win : Result::Loss, uint8_t(plies)};
      flag(index).fetch_or(Final);
    });
    // Emptied each time, or the merge below would queue the entries of earlier rounds again.
    for (auto& mine : dueOf) mine.assign(256, {});
    for_each_index(now.size(), threads, [&](int thread, uint64_t k) {
      if (now[k] == ~0u) return;
      const uint64_t index = now[k] >> 1;
      const bool win = now[k] & 1;
      std::vector<std::vector<uint32_t>>& mine = dueOf[size_t(thread)];
      std::vector<uint64_t> before;
      predecessors(decode(index), before);
      for (uint64_t q : before) {
        // The side to move here is lost, so whoever could move here wins. Only the thread that
        // sets Final first writes the result and queues the position.
        if (!win) {
          // Finished at once: nothing can win it sooner.
          if (flag(q).fetch_or(Final) & Final) continue;
          results_[q] = {Result::Win, uint8_t(plies + 1)};
          mine[size_t(plies + 1)].push_back(uint32_t(q << 1 | 1));
          continue;
        }
        if (flag(q).load() & Final) continue;
        // A position with a losing successor never counts down to 0.
        if (std::atomic_ref<uint8_t>(remaining[q]).fetch_sub(1) == 1 && !(flag(q).load() & (ExitWin | ExitDraw))) {
          // Plies rise from round to round, so the move counted off last is the longest of the
          // in-table ones. If that win takes 7 plies and the longest losing exit 10, the loss
          // takes max(8, 10) = 10 plies.
          const int at = std::max(plies + 1, int(exitLoss[q]));
          if (at > 255) {
            std::fprintf(stderr, "tb_fixture_gen: %s: a line longer than 255 plies\n", name_.c_str());
            std::exit(1);
          }
          mine[size_t(at)].push_back(uint32_t(q << 1));
        }
      }
    });
    for (auto& mine : dueOf)
      for (size_t later = 0; later < 256; ++later)
        due[later].insert(due[later].end(), mine[later].begin(), mine[later].end());
    // Swapping with an empty vector frees the memory of this ply, which clear would keep.
    std::vector<uint32_t>().swap(now);
  }
}

// Needs a solved table. It does not use predecessors or the counts of solve, so a move missed
// going backwards shows up as a fault; the number of disagreeing positions is returned.
uint64_t Table::forwardCheck(const Library& smaller, int threads) const {
  std::atomic<uint64_t> faults{0};
  for_each_index(size_, threads, [&](int, uint64_t index) {
    const Result r = results_[index];
    if (r.state == Result::Illegal) return;
    const Position p = decode(index);
    Successors s;
    successors(p, smaller, s);
    // The best result the mover can reach, from every successor.
    int bestWin = s.exitWin, worstLoss = s.exitLoss;
    bool draw = s.exitDraw;
    for (int k = 0; k < s.inTable; ++k) {
      const Result m = mover_view(results_[s.next[k]]);
      if (m.state == Result::Win && (bestWin < 0 || m.plies < bestWin)) bestWin = m.plies;
      if (m.state == Result::Loss && m.plies > worstLoss) worstLoss = m.plies;
      if (m.state == Result::Draw) draw = true;
    }
    // The default, a draw, stands for stalemate and for positions with a drawing move but no
    // winning one.
    Result expected;
    if (!s.anyMove) {
      const Board b = board_of(p.square, count());
      if (in_check(men_, p.square, count(), p.toMove, b)) expected = {Result::Loss, 0};
    } else if (bestWin >= 0) {
      expected = {Result::Win, uint8_t(bestWin)};
    } else if (!draw) {
      // No win and no draw means every move loses, so the longest defence is the distance.
      expected = {Result::Loss, uint8_t(worstLoss)};
    }
    if (expected.state != r.state || expected.plies != r.plies) ++faults;
  });
  return faults;
}

Result Library::lookup(const Man* men, const int* squares, int count, int toMove) const {
  // Bare kings have no table and are a draw.
  if (count == 2) return Result{};
  for (const Table* t : tables_) {
    if (t->count() != count) continue;
    // Tables are stored for one colouring only. The second try swaps the sides, so a lone black
    // rook against a king is found in krk.
    for (int reversed = 0; reversed < 2; ++reversed) {
      Position p{};
      p.toMove = toMove ^ reversed;
      bool fits = true;
      bool used[MaxMen] = {};
      for (int i = 0; i < t->count() && fits; ++i) {
        const Man want = t->men()[size_t(i)];
        // Each man of the table needs a man of its own from the list, in whatever order they come;
        // used keeps one from filling two places.
        fits = false;
        for (int j = 0; j < count; ++j)
          if (!used[j] && men[j].kind == want.kind && (men[j].side ^ reversed) == want.side) {
            used[j] = true;
            // Flipping the rank, 12 to 52, goes with swapping the sides and keeps pawns moving in
            // the right direction.
            p.square[i] = reversed ? squares[j] ^ 56 : squares[j];
            fits = true;
            break;
          }
      }
      if (fits) return t->result(t->encode(p));
    }
  }
  // Reached when a table is solved before one that its captures or promotions lead to.
  std::fprintf(stderr, "tb_fixture_gen: no solved table for a material of %d men\n", count);
  std::exit(1);
}

}  // namespace fixture
