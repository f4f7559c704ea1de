/*
 * Reads the command line from left to right and writes the switches straight into the global
 * options and modes. The first argument without a leading dash is taken as the position file and
 * ends the reading, so switches after it have no effect.
 */
#include "frontend/switches.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/limits.h"
#include "config/engine_state.h"
#include "config/input_limits.h"
#include "config/options.h"

SwitchResult apply_switches(int argc, const char* const* argv) {
  SwitchResult result;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg[0] != '-') {
      result.positionFile = arg;
      return result;
    }
    // Only the first two characters are compared, and the value is the next argument: "-c 4" sets
    // four threads, if MaxThreads allows.
    if (std::strncmp(arg, "-c", 2) == 0) {
      if (i + 1 >= argc) {
        result.badThreadCount = true;
        return result;
      }
      // Text that is no number gives 0, which the test below rejects.
      const long long n = std::strtoll(argv[++i], nullptr, 10);
      if (n < 1) {
        result.badThreadCount = true;
        return result;
      }
      options.search.ncpus = int(clamp_to(n, 1, MaxThreads));
    } else if (std::strncmp(arg, "-H", 2) == 0) {
      // In units of 1000 bytes, within the range of the Hash option.
      if (i + 1 < argc) {
        const long long size = std::strtoll(argv[++i], nullptr, 10);
        const long long bounded = clamp_to(size, MinHashMegabytes * 1000, MaxHashMegabytes * 1000);
        if (bounded != size)
          std::fprintf(stderr, "Warning: hash size %s out of range, using %lld\n", argv[i], bounded);
        options.search.hash_table_size = int(bounded);
      }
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
