// The settings-file reader on any file: it reads every line without fault,
// and the thread count stays within the pool.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/limits.h"
#include "config/options.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/tavrin-settings-fuzz-" + std::to_string(getpid()) + ".rc";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  options = Options();
  if (options.readFile(path.c_str()) != 0) std::abort();
  if (options.search.ncpus < 1 || options.search.ncpus > MaxThreads) std::abort();
  std::remove(path.c_str());
  return 0;
}
