/*
 * Walks through the legal positions of a table for one side to move by backtracking: both kings
 * first, then the other men slot by slot, with a legality test once all stand. Threads share a
 * counter that deals out the mover's king squares, while each keeps its own working position. The
 * visitor is shared, so with several threads it must bear concurrent calls, and the order of
 * visits is not fixed.
 */
#include "tests/support/tb_enumerate.h"

#include <atomic>
#include <thread>
#include <vector>

#include "tests/support/tb_legal.h"

namespace {

struct Slot {
  bool white;
  int kind;
  int index;  // i-th man of its kind
};

class Enumerator {
 public:
  Enumerator(const TbTable& table, int side, const TbVisit& visit) : table_(table), side_(side), visit_(visit) {
    for (int s = 0; s < 2; ++s) {
      const TbMaterial& m = s == 0 ? table.white : table.black;
      for (int t = 1; t <= 5; ++t)
        for (int i = 0; i < m[t]; ++i) slots_.push_back({s == 0, t, i});
    }
  }

  // All positions with the king of the side to move on `K`.
  void run(int K) {
    TbPosition p;
    mover().square[tb_king_slot] = K;
    for (int k = 0; k < 64; ++k) {
      int df = (k & 7) - (K & 7), dr = (k >> 3) - (K >> 3);
      // Skips equal and adjacent king squares.
      if (df * df <= 1 && dr * dr <= 1) continue;
      position_ = p;
      position_.white.square[tb_king_slot] = side_ == 0 ? K : k;
      position_.black.square[tb_king_slot] = side_ == 0 ? k : K;
      place(0);
    }
  }

 private:
  TablebaseSquareList& mover() { return side_ == 0 ? position_.white : position_.black; }

  void place(std::size_t slot) {
    if (slot == slots_.size()) {
      visit_legal();
      return;
    }
    const Slot& s = slots_[slot];
    TablebaseSquareList& list = s.white ? position_.white : position_.black;
    // Like men in rising order; pawns only on ranks 2-7.
    int first = s.kind == 1 ? 8 : 0, last = s.kind == 1 ? 55 : 63;
    // Starting above the previous like man visits each set once: two knights on 10 and 20 come up
    // as 10, 20 but not as 20, 10. This needs like men in consecutive slots, as the constructor
    // pushes them.
    if (s.index > 0) first = list.square[tb_slot(s.kind, s.index - 1)] + 1;
    for (int sq = first; sq <= last; ++sq) {
      if (taken(sq, slot)) continue;
      list.square[tb_slot(s.kind, s.index)] = sq;
      place(slot + 1);
    }
  }

  bool taken(int sq, std::size_t upto) const {
    if (position_.white.square[tb_king_slot] == sq || position_.black.square[tb_king_slot] == sq) return true;
    // Slots from `upto` on may still hold squares from an earlier branch, so they must not count.
    for (std::size_t i = 0; i < upto; ++i) {
      const Slot& s = slots_[i];
      const TablebaseSquareList& list = s.white ? position_.white : position_.black;
      if (list.square[tb_slot(s.kind, s.index)] == sq) return true;
    }
    return false;
  }

  void visit_legal() {
    position_.ep = tb_no_ep;
    if (!tb_legal(table_, position_, side_)) return;
    visit_(position_);
    if (!table_.both_pawns()) return;
    // Each pawn of the side not to move that may just have advanced two squares.
    const bool other_white = side_ == 1;
    const TbMaterial& m = other_white ? table_.white : table_.black;
    const TablebaseSquareList& list = other_white ? position_.white : position_.black;
    for (int i = 0; i < m[1]; ++i) {
      int stand = list.square[tb_slot(1, i)];
      // The square passed over: a white pawn on 28 gives 20, a black one on 36 gives 44. The
      // pawn's rank is not checked here, so tb_legal has to judge each candidate.
      int ep = other_white ? stand - 8 : stand + 8;
      if (ep < 0 || ep > 63) continue;
      position_.ep = ep;
      if (tb_legal(table_, position_, side_)) visit_(position_);
    }
    position_.ep = tb_no_ep;
  }

  const TbTable& table_;
  const int side_;
  const TbVisit& visit_;
  std::vector<Slot> slots_;
  TbPosition position_;
};

}  // namespace

void tb_enumerate(const TbTable& table, int side, const TbVisit& visit, int threads) {
  std::atomic<int> next{0};
  auto work = [&] {
    Enumerator e(table, side, visit);
    for (int K = next++; K < 64; K = next++) e.run(K);
  };
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread works too; with `threads` at 1 or less it does
  // everything alone.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}
