// Playing the engine's move in the game, sending it to the interface and
// announcing the end of the game.
#pragma once

#include <string>

#include "board/types.h"

class Board;
struct Statistics;

// The game board after the engine's last move, for pondering.
extern Board* ponder_board;

// board is the game board with the engine to move; move may be NullMove when
// the engine has no move.  Clears stats.gameOver when a resignation is held back.
void send_move(Board& board, const Move& move, Statistics& stats);

// UCI: the move to answer a "go" with: the searched move, or when the search
// gave none the first legal move (an "info string" says so).  NullMove only
// when the side to move has no legal move.
Move uci_answer_move(const Board& board, Move move);
// "bestmove M [ponder R]" for a move on board (the reply after it when not
// NullMove); "bestmove 0000" for NullMove.
std::string uci_bestmove_line(const Board& board, Move move, Move reply);
