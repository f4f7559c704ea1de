// The Shell sort that orders move lists by score, highest first.  Entries with
// equal scores are never exchanged directly, but the sort is not stable: the
// order it leaves ties in is part of the book's move numbering, so every list
// that feeds the book or the search order goes through this one routine.
#pragma once

#include <utility>

#include "board/types.h"

template <typename Key>
void sort_moves_by_score(Move* moves, Key* scores, int n) {
  for (int gap = n / 2; gap > 0; gap /= 2)
    for (int i = gap; i < n; ++i)
      for (int j = i - gap; j >= 0 && scores[j] < scores[j + gap]; j -= gap) {
        std::swap(scores[j], scores[j + gap]);
        std::swap(moves[j], moves[j + gap]);
      }
}
