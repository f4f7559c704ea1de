// The command-line switches: the input's lines are the arguments.
#include <cstdlib>
#include <string>
#include <vector>

#include "board/limits.h"
#include "config/engine_state.h"
#include "config/options.h"
#include "frontend/switches.h"
#include "tests/fuzz/fuzz_support.h"

// Splits the input at newlines into arguments after a fixed program name, leaving out NUL bytes,
// which would end a C string early. The global options and flags are reset first, so one input
// cannot affect the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"tavrin"};
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      words.push_back(word);
      word.clear();
    } else if (data[i] != '\0') {
      word += char(data[i]);
    }
  }
  words.push_back(word);
  std::vector<const char*> argv;
  // The pointers refer into words, so it must not change after this.
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);
  options = Options();
  trace = false;
  ics_mode = false;
  const SwitchResult result = apply_switches(int(words.size()), argv.data());
  if (!result.badThreadCount && (options.search.ncpus < 1 || options.search.ncpus > MaxThreads)) std::abort();
  return 0;
}
