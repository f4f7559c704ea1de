/*
 * Places a table's men in every way around the given king pairs, drops the illegal placements and
 * calls the index function for the rest, to find indexes that are too large or given twice. Worker
 * threads draw pairs from one atomic counter, each with a Sweeper of its own, whose recursion ends
 * in a visit per full board. The workers share the bit table while they run, and their counts and
 * index lists are merged under a mutex as each finishes.
 */
#include "tests/support/tb_sweep.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "tests/support/tb_attacks.h"

namespace {

using Mask = uint64_t;

constexpr Mask bit(int sq) { return Mask(1) << sq; }
int file_of(int sq) { return sq & 7; }
int rank_of(int sq) { return sq >> 3; }

struct Man {
  bool mover;
  int kind;  // 1 pawn .. 5 queen
  int slot;
  bool follows_like;  // the previous man is of its side and kind: start above it
};

class Sweeper {
 public:
  Sweeper(const TbTable& table, int side, TablebaseIndexFunction member, uint64_t count, std::atomic<uint64_t>* seen)
      : table_(table), side_(side), member_(member), count_(count), seen_(seen), a_(tb_attacks()) {
    // The mover's men outside, the other side's inside, each side's kinds
    // falling and pawns last, so that the last digits change fastest.
    for (int s = 0; s < 2; ++s) {
      const bool mover = s == 0;
      const TbMaterial& m = mover == (side == 0) ? table.white : table.black;
      for (int t : {5, 4, 3, 2, 1})
        for (int i = 0; i < m[t]; ++i) men_.push_back({mover, t, tb_slot(t, i), i > 0});
    }
  }

  void run(int K, int k) {
    mover().square[tb_king_slot] = K;
    other().square[tb_king_slot] = k;
    k_ = k;
    place(0, bit(K) | bit(k));
  }

  uint64_t positions = 0, end = 0, faults = 0;
  std::string first_fault;
  std::vector<uint64_t> indexes;  // without a bit table: every index given

 private:
  TablebaseSquareList& mover() { return side_ == 0 ? p_.white : p_.black; }
  TablebaseSquareList& other() { return side_ == 0 ? p_.black : p_.white; }
  TablebaseSquareList& list_of(bool is_mover) { return is_mover ? mover() : other(); }

  // Tries every free square for man i and recurses for the rest. Like men take rising squares, so
  // two of them on 10 and 20 are met once, not again as 20 and 10. Slots past i hold leftovers, so
  // p_ is complete only when visit is called.
  void place(std::size_t i, Mask occupied) {
    if (i == men_.size()) {
      visit(occupied);
      return;
    }
    const Man& man = men_[i];
    TablebaseSquareList& list = list_of(man.mover);
    int first = man.kind == 1 ? 8 : 0, last = man.kind == 1 ? 55 : 63;
    if (man.follows_like) first = list.square[man.slot - 1] + 1;
    for (int sq = first; sq <= last; ++sq) {
      if (occupied & bit(sq)) continue;
      list.square[man.slot] = sq;
      place(i + 1, occupied | bit(sq));
    }
  }

  // Whether a man of the side to move attacks the other king.
  bool gives_check(Mask occupied) const {
    const int up = side_ == 0 ? 1 : -1;  // the mover's pawns: White's move up
    for (const Man& man : men_) {
      if (!man.mover) continue;
      // mover() is not const, so the choice of list is repeated here.
      const int s = (side_ == 0 ? p_.white : p_.black).square[man.slot];
      switch (man.kind) {
        case 1:
          // A white pawn on 12 attacks 19 and 21, one rank up and one file to either side.
          if (rank_of(k_) == rank_of(s) + up && (file_of(k_) - file_of(s) == 1 || file_of(s) - file_of(k_) == 1))
            return true;
          break;
        case 2:
          if (a_.knight[s] & bit(k_)) return true;
          break;
        default: {
          // Kind 3 moves only on diagonals, kind 4 only on straight lines and kind 5 on both; a
          // man on any square between blocks the attack.
          bool line = (man.kind != 3 && a_.straight[s][k_]) || (man.kind != 4 && a_.diagonal[s][k_]);
          if (line && !(a_.between[s][k_] & occupied)) return true;
        }
      }
    }
    return false;
  }

  void visit(Mask occupied) {
    if (gives_check(occupied)) return;
    p_.ep = tb_no_ep;
    index_of();
    if (!table_.both_pawns()) return;
    // Each pawn of the other side that may just have advanced two squares,
    // with a pawn of the side to move beside it.
    const bool other_white = side_ == 1;
    const int step = other_white ? 8 : -8;  // the other side's pawns' step
    for (const Man& man : men_) {
      if (man.mover || man.kind != 1) continue;
      const int stand = other().square[man.slot];
      if (rank_of(stand) != (other_white ? 3 : 4)) continue;
      const int ep = stand - step, start = stand - 2 * step;
      // A pawn on 28 that came from 12 passed over 20, so both squares must be empty now.
      if (occupied & (bit(ep) | bit(start))) continue;
      bool beside = false;
      for (const Man& m : men_)
        if (m.mover && m.kind == 1) {
          const int s = mover().square[m.slot];
          // Comparing ranks keeps out neighbours by number across the board's edge, such as 31 and
          // 32.
          beside = beside || (rank_of(s) == rank_of(stand) && (s == stand + 1 || s == stand - 1));
        }
      if (!beside) continue;
      p_.ep = ep;
      index_of();
    }
    p_.ep = tb_no_ep;
  }

  void index_of() {
    ++positions;
    const uint64_t index = member_(p_.white, p_.black, p_.ep, p_.invert);
    if (index + 1 > end) end = index + 1;
    // The end already includes this index, but it must not reach the bit table, which is sized by
    // the count.
    if (index >= count_) {
      fault(": index " + std::to_string(index) + " beyond the count");
      return;
    }
    if (!seen_) {
      indexes.push_back(index);
      return;
    }
    const uint64_t b = uint64_t(1) << (index & 63);
    // fetch_or returns the old word in one atomic step, so of two threads giving the same index
    // exactly one finds the bit set. Index 130 is bit 2 of word 2.
    if (seen_[index >> 6].fetch_or(b, std::memory_order_relaxed) & b)
      fault(": two positions share index " + std::to_string(index));
  }

  void fault(const std::string& what) {
    if (faults++ == 0) first_fault = tb_describe(table_, p_) + what;
  }

  const TbTable& table_;
  const int side_;
  const TablebaseIndexFunction member_;
  const uint64_t count_;
  std::atomic<uint64_t>* seen_;
  const TbAttacks& a_;
  std::vector<Man> men_;
  TbPosition p_;
  int k_ = 0;
};

}  // namespace

std::vector<std::pair<int, int>> tb_canonical_king_pairs(bool pawns) {
  std::vector<std::pair<int, int>> pairs;
  for (int K = 0; K < 64; ++K) {
    const int f = file_of(K), r = rank_of(K);
    if (pawns ? f > 3 : (f > 3 || r > f)) continue;
    for (int k = 0; k < 64; ++k) {
      const int df = file_of(k) - f, dr = rank_of(k) - r;
      if (df * df <= 1 && dr * dr <= 1) continue;
      // Mirroring in the diagonal leaves this king in place, so the other king above it would only
      // repeat a pair from below.
      if (!pawns && f == r && rank_of(k) > file_of(k)) continue;
      pairs.push_back({K, k});
    }
  }
  return pairs;
}

TbSweep tb_sweep_member(const TbTable& table, int side, TablebaseIndexFunction member, uint64_t count,
                        const std::vector<std::pair<int, int>>& pairs, int threads) {
  // A bit per index of the side for many pairs; for a few, the indexes
  // themselves, sorted at the end.
  const bool few = pairs.size() <= 16;
  const uint64_t words = few ? 0 : count / 64 + 1;
  std::unique_ptr<std::atomic<uint64_t>[]> seen(few ? nullptr : new std::atomic<uint64_t>[words]);
  for (uint64_t w = 0; w < words; ++w) seen[w].store(0, std::memory_order_relaxed);
  std::vector<uint64_t> indexes;
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  TbSweep result;
  auto work = [&] {
    Sweeper sweeper(table, side, member, count, seen.get());
    for (std::size_t i = next++; i < pairs.size(); i = next++) sweeper.run(pairs[i].first, pairs[i].second);
    std::lock_guard<std::mutex> lock(mutex);
    result.positions += sweeper.positions;
    result.end = std::max(result.end, sweeper.end);
    // The text kept is from the first worker with faults to get here, not from the earliest pair.
    if (sweeper.faults && !result.faults) result.first_fault = sweeper.first_fault;
    result.faults += sweeper.faults;
    indexes.insert(indexes.end(), sweeper.indexes.begin(), sweeper.indexes.end());
  };
  std::vector<std::thread> pool;
  // The calling thread is a worker too, so 8 threads start 7 more, and 1 starts none.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  // Sorting brings equal indexes together, also those from different workers; however many there
  // are, they add one fault.
  std::sort(indexes.begin(), indexes.end());
  auto shared = std::adjacent_find(indexes.begin(), indexes.end());
  if (shared != indexes.end()) {
    if (!result.faults) result.first_fault = "two positions share index " + std::to_string(*shared);
    ++result.faults;
  }
  return result;
}
