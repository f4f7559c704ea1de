#include "frontend/undo_move.h"

#include "board/board.h"
#include "board/move_list.h"
#include "frontend/execute_move.h"
#include "frontend/game_state.h"
#include "records/log.h"
#include "search/driver.h"

void undo_game_move(Board& board) {
  // After "result" the log still holds the game while the move list is
  // empty: taking a move back then would part board, log and list.
  if (game_log->current() == 0 || game_moves->size() == 0) return;
  const Log_Entry& entry = (*game_log)[int(game_log->current()) - 1];
  board.undoMove(entry.move(), entry.state());
  game_log->backUp();
  game_moves->removeLast();
  last_stats.clear();
  if (game_log->current() == 0) {
    last_move = NullMove;
    move_image.clear();
  } else {
    const Log_Entry& previous = (*game_log)[int(game_log->current()) - 1];
    last_move = previous.move();
    move_image = previous.image();
  }
  game_over = 0;
}
