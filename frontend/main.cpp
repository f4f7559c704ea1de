// The engine's entry point.
#include <cstdio>
#include <cstdlib>

#include "frontend/globals.h"

int main(int argc, char** argv) {
  if (!init_globals(argc > 0 ? argv[0] : nullptr)) {
    cleanup_globals();
    std::exit(-1);
  }
  std::atexit(cleanup_globals);

  // No commands are understood yet: input is read to its end.
  while (std::getchar() != EOF) {
  }
  return 0;
}
