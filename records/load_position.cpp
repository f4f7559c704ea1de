/*
 * History is cleared only after a successful read, so failure keeps it.
 */
#include "records/load_position.h"

#include "board/board.h"
#include "board/fen.h"

bool load_position(std::istream& in, Board& board) {
  if (read_fen(in, board).fail()) return false;
  board.clearHistory();
  return true;
}
