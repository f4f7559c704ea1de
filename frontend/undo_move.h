// "undo" and "remove": moves of the game taken back.
#pragma once

class Board;

// Takes back the last move of the game on board (the game board).
void undo_game_move(Board& board);
