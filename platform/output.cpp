#include "platform/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

std::mutex lock;
OutputSink sink;

// Anything a caller left in stdio's buffer goes first, so the order of the
// text on the descriptor is the order in which it was written.
void write_all(std::string_view text) {
  if (sink) {
    sink(text);
    return;
  }
  std::fflush(stdout);
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(STDOUT_FILENO, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;   // a closed output loses the text, as stdio would
    }
    p += n;
    left -= size_t(n);
  }
}

}  // namespace

std::mutex& output_lock() { return lock; }

void write_text_unlocked(std::string_view text) { write_all(text); }

void write_text(std::string_view text) {
  std::lock_guard<std::mutex> guard(lock);
  write_all(text);
}

void write_line(std::string_view text) {
  std::string line;
  line.reserve(text.size() + 1);
  line.append(text);
  line.push_back('\n');
  write_text(line);
}

void set_output_sink(OutputSink newSink) {
  std::lock_guard<std::mutex> guard(lock);
  sink = std::move(newSink);
}
