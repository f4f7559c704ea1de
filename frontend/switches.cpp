#include "frontend/switches.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/limits.h"
#include "config/engine_state.h"
#include "config/options.h"

SwitchResult apply_switches(int argc, const char* const* argv) {
  SwitchResult result;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg[0] != '-') {
      result.positionFile = arg;
      return result;
    }
    if (std::strncmp(arg, "-c", 2) == 0) {
      if (i + 1 >= argc) {
        result.badThreadCount = true;
        return result;
      }
      int n = std::atoi(argv[++i]);
      if (n > MaxThreads) n = MaxThreads;
      if (n < 1) {
        result.badThreadCount = true;
        return result;
      }
      options.search.ncpus = n;
    } else if (std::strncmp(arg, "-H", 2) == 0) {
      if (i + 1 < argc) options.search.hash_table_size = std::atoi(argv[++i]);
    } else if (std::strcmp(arg, "-ics") == 0) {
      ics_mode = true;
    } else if (std::strncmp(arg, "-t", 2) == 0) {
      trace = true;
    } else {
      std::fprintf(stderr, "Warning: unknown option: %s\n", arg + 1);
    }
  }
  return result;
}
