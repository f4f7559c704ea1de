#include "frontend/globals.h"

#include <cstdio>

#include "board/tables.h"
#include "eval/bitbases.h"
#include "platform/program_path.h"

bool init_globals(const char* argv0) {
  init_square_masks();
  init_attack_tables();
  // Every data file is looked up beside the program, so its path comes first.
  program_path = find_program_path(argv0);
  init_bitboard_tables();
  if (!load_bitbases()) {
    std::fputs("Error: can't start chess engine, missing bitbase files\n", stderr);
    return false;
  }
  return true;
}

void cleanup_globals() {}
