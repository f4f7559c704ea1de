#include "frontend/execute_move.h"

#include "board/board.h"
#include "board/move_list.h"
#include "board/notation.h"
#include "config/engine_state.h"
#include "frontend/game_state.h"
#include "records/log.h"

std::string move_image;

void execute_move(Board& board, Move move) {
  trace_line("(debug) execute_move: " + move_text(move));
  last_move = move;
  char san[MoveTextSize];
  move_to_san(board, move, san);
  move_image = san;
  game_log->addMove(board, move, move_image, nullptr, nullptr, 1);
  const BoardState before = board.state;
  board.doMove(move);
  // A record without text stands for a move the game has not really made
  // yet (the reply pondered on, or a UCI position line): the real move
  // takes its place.
  if (game_moves->size() > 0 && game_moves->last().text.empty()) game_moves->removeLast();
  game_moves->addMove(board, before, move, move_image);
}
