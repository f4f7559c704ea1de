// Learning from the engine's games: what the front end and the game records
// call after a move and after a game.
#pragma once

class Board;

// Position and score learning for the engine's move just logged; board is
// the position before that move, repetitions its earlier occurrences (0..2).
void learn_after_move(const Board& board, int repetitions);

// Result learning for the book moves of the finished game; result is +1 for
// a White win, -1 for a Black win, 0 for a draw.
void learn_book_result(int computerWhite, int result, int ratingDiff);
