// The order the opening book numbers a position's moves by.  Books are built
// with it, so the key, its promotion masks and the sort are fixed for good.
#include "board/move_generator.h"
#include "board/move_sort.h"

namespace {

int book_key(Move m) {
  const int key = int(m.start()) + 128 * int(m.dest());
  if (!m.isPromotion()) return key;
  switch (m.promoteTo()) {
    case Queen: return key & 0xB000;
    case Rook: return key & 0x8000;
    case Bishop: return key & 0x4000;
    default: return key;
  }
}

}  // namespace

int Move_Generator::bookOrderedMoves(Move* out, bool sort) {
  const int n = generateAll(out, MaxMoves);
  if (!sort) return n;
  int keys[MaxMoves];
  for (int i = 0; i < n; ++i) keys[i] = book_key(out[i]);
  sort_moves_by_score(out, keys, n);
  return n;
}
