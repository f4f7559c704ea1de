/*
 * Swaps the standard output descriptor itself, so writers that bypass stdio follow too.
 * savedDescriptor holds a duplicate of the earlier output and also marks the redirection as
 * active; -1 means none, which makes end harmless to repeat.
 */
#include "platform/stdout_redirect.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

StdoutRedirect::~StdoutRedirect() { end(); }

bool StdoutRedirect::begin(const std::string& path) {
  if (savedDescriptor >= 0) return false;
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) {
    std::fprintf(stderr, "cannot create %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  // Text buffered so far belongs to the earlier output; unflushed, it would land in the file.
  std::fflush(stdout);
  savedDescriptor = ::dup(STDOUT_FILENO);
  if (savedDescriptor < 0 || ::dup2(file, STDOUT_FILENO) < 0) {
    std::fprintf(stderr, "cannot redirect standard output to %s: %s\n", path.c_str(), std::strerror(errno));
    if (savedDescriptor >= 0) ::close(savedDescriptor);
    savedDescriptor = -1;
    ::close(file);
    return false;
  }
  ::close(file);
  return true;
}

void StdoutRedirect::end() {
  if (savedDescriptor < 0) return;
  // Must come before the descriptor is switched back, while buffered text still goes to the file.
  std::fflush(stdout);
  ::dup2(savedDescriptor, STDOUT_FILENO);
  ::close(savedDescriptor);
  savedDescriptor = -1;
}
