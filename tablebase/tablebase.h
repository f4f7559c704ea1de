// What the search asks of the endgame tablebases.
#pragma once

#include "board/bitboard.h"
#include "tablebase/index/square_list.h"

class Board;

// Largest number of men (kings included) of any registered tablebase; 0 when
// none is registered, and then no probe is ever due.
extern int tb_max_men;

// True when a tablebase covers the position; score is then from the side to
// move's view, a win or loss already counted from the root (ply included).
bool tb_probe(const Board& board, int& score, int ply);

// Puts the squares of the bitboard, in tablebase numbering (a1 = 0), into the
// list's slots of the kind (1 pawn .. 5 queen); count is how many there were.
void tb_square_list(int& count, TablebaseSquareList& list, int kind, Bitboard bits);
