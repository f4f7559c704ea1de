// Playing the engine's move in the game, sending it to the interface and
// announcing the end of the game.
#pragma once

#include "board/types.h"

class Board;
struct Statistics;

// The game board after the engine's last move, for pondering.
extern Board* ponder_board;

// board is the game board with the engine to move; move may be NullMove when
// the engine has no move.  Clears stats.gameOver when a resignation is held back.
void send_move(Board& board, const Move& move, Statistics& stats);
