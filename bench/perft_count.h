// Counting the leaves of the move tree (perft): the check of the move
// generators against published counts and an independent generator.  Every
// node generates with root rules (every promotion piece), as the book and the
// legality gate do.
#pragma once

#include <cstdint>

#include "board/bitboard.h"
#include "board/types.h"

class Board;

// Through the generation primitives; the board is left as it was.
uint64_t perft(Board& board, int depth);
// Through the staged generator's phases (no tables, no hash move).
uint64_t perft_staged(Board& board, int depth);

// The legal moves of the position in the order the chosen generator serves
// them.
int legal_moves(Board& board, bool staged, Move* out);

struct PerftStats {
  uint64_t nodes = 0, captures = 0, enPassant = 0, castles = 0, promotions = 0, checks = 0, mates = 0;
};
// Leaf counts by kind; every move, the leaves included, is made on the board
// and its legality found afterwards, as the search does.
PerftStats perft_stats(Board& board, int depth);

// Whether generated moves of the side to move, not in check, leave its king
// safe; decided from the pinned men without making the moves, except for en
// passant.  Built once per position.
class KingSafety {
 public:
  explicit KingSafety(Board& board);
  bool safe(Move m) const;

 private:
  Board& board_;
  Bitboard pinned_;
};

bool leaves_king_safe(Board& board, Move m);
