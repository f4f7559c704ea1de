// The engine's entry point: start-up, the command loop and shutdown.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "board/board.h"
#include "board/fen.h"
#include "board/limits.h"
#include "config/engine_state.h"
#include "config/options.h"
#include "frontend/commands.h"
#include "frontend/game_state.h"
#include "frontend/globals.h"
#include "frontend/pending.h"
#include "frontend/switches.h"
#include "platform/input.h"
#include "platform/output.h"
#include "platform/program_path.h"
#include "platform/signals.h"
#include "records/eco.h"
#include "records/pgn.h"
#include "records/test_suite.h"
#include "search/driver.h"
#include "search/command_buffer.h"
#include "search/search_controller.h"

namespace {

// False when the file cannot be opened.  A text that is no valid position
// leaves the starting position.
bool load_position_file(const std::string& name, Board& board) {
  write_line("loading " + name);
  std::ifstream in(name);
  if (!in.is_open()) {
    write_line("file not found: " + name);
    return false;
  }
  if (read_fen(in, board).fail()) write_line("illegal position in " + name);
  return true;
}

void fix_game_file_name() {
  if (!options.store_games) return;
  game_file_name = options.game_pathname.empty() ? path_in_directory(program_directory(), "games.pgn")
                                                 : options.game_pathname;
}

// Reads input a character at a time until a command stops the engine or the
// input ends; a line longer than the buffer is dropped whole.
void command_loop(Board& board) {
  InputReader& input = standard_input();
  for (;;) {
    const int c = input.nextBlocking();
    if (c < 0) {
      // The interface has gone: end as after "quit" (a held UCI result
      // still goes out).
      do_command("quit", board);
      return;
    }
    if (c == '\n') {
      const bool dropped = command_overflow;
      const std::string line = take_command_line();
      if (dropped) continue;
      trace_line("(debug) got cmd (main): " + line);
      if (!do_command(line, board) || !do_pending(board)) return;
    } else if (append_command_char(char(c))) {
      report_dropped_line();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  ignore_interrupts();
  write_line("Tavrin 10.3 QX (SMP build) Copyright (C) the Tavrin authors");
  const std::string path = find_program_path(argc > 0 ? argv[0] : nullptr);
  read_settings_file(path.c_str());
  if (!init_globals(argc > 0 ? argv[0] : nullptr)) {
    cleanup_globals();
    std::exit(-1);
  }
  std::atexit(cleanup_globals);
  eco_classifier = new ECOClassifier;

  Board board;
  game_board = &board;
  const SwitchResult switches = apply_switches(argc, argv);
  if (switches.badThreadCount) {
    std::fputs("-c parameter must be >=1\n", stderr);
    std::exit(-1);
  }
  const std::string& positionFile = switches.positionFile;
  if (!positionFile.empty() && !load_position_file(positionFile, board)) {
    game_board = nullptr;
    return -1;
  }
  fix_game_file_name();

  search_controller = new SearchController;
  install_callbacks();

  command_loop(board);

  save_game();
  delete search_controller;
  search_controller = nullptr;
  delete eco_classifier;
  eco_classifier = nullptr;
  if (!test_mode) write_line("quit");
  game_board = nullptr;
  return 0;
}
