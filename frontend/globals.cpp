#include "frontend/globals.h"

#include <cstdio>

#include "board/move_list.h"
#include "board/tables.h"
#include "book/book_reader.h"
#include "book/position_learning.h"
#include "eval/bitbases.h"
#include "platform/program_path.h"
#include "records/log.h"
#include "search/command_buffer.h"

Board* game_board = nullptr;
SearchController* search_controller = nullptr;

bool init_globals(const char* argv0) {
  init_square_masks();
  init_attack_tables();
  // Every data file is looked up beside the program, so its path comes
  // before the log, which opens its file there.
  program_path = find_program_path(argv0);
  command_length = 0;
  command_buffer[0] = '\0';
  game_moves = new MoveArray;
  game_log = new Log;
  game_log->clear();
  game_log->writeHeader();
  init_bitboard_tables();
  if (!load_bitbases()) {
    std::fputs("Error: can't start chess engine, missing bitbase files\n", stderr);
    return false;
  }
  return true;
}

void cleanup_globals() {
  delete book_reader;
  book_reader = nullptr;
  delete position_learning_file;
  position_learning_file = nullptr;
  delete game_moves;
  game_moves = nullptr;
  delete game_log;
  game_log = nullptr;
}
