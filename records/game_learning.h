// Learning from the game log: what the engine's move and the end of a game
// hand to the learning code.
#pragma once

class Board;

// Position and score learning for the engine's move just added to game_log;
// board is the position before that move, repetitions its earlier
// occurrences (0..2).
void learn_after_move(const Board& board, int repetitions);

// Result learning for the book moves of the game in game_log; result is +1
// for a White win, -1 for a Black win, 0 for a draw.
void learn_book_result(int computerWhite, int result, int ratingDiff);
