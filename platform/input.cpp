/*
 * Classifies a descriptor once at construction, and that kind decides how it may be read. The main
 * loop blocks in nextBlocking, while readWaiting polls a pipe or socket without waiting; both fill
 * one buffer through readInto, so characters read by one are handed out to the other. readTyped
 * bypasses that buffer and gives its caller the terminal's bytes directly. beginSearch and
 * endSearch bracket the time the terminal spends in key-at-a-time mode.
 */
#include "platform/input.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/terminal_mode.h"

namespace {

InputReader::Kind kind_of(int fd) {
  if (isatty(fd)) return InputReader::Terminal;
  struct stat st;
  if (fstat(fd, &st) != 0) return InputReader::Device;
  if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return InputReader::Pipe;
  if (S_ISREG(st.st_mode)) return InputReader::RegularFile;
  return InputReader::Device;
}

}  // namespace

InputReader::InputReader(int fd) : fd_(fd), kind_(kind_of(fd)) {
  if (kind_ == Terminal) keep_terminal_mode(fd_);
}

InputReader::~InputReader() {
  if (kind_ != Terminal) return;
  if (searchMode_) endSearch();
  release_terminal_mode(fd_);
}

void InputReader::appendTranslated(const char* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const char c = bytes[i];
    // A CR ends a line at once; an LF right after it belongs to the same end.
    if (afterCR_ && c == '\n') {
      afterCR_ = false;
      continue;
    }
    // The flag outlives the call, so a CR LF pair split between two reads still gives one line
    // end: "a", CR and then LF, "b" buffer as a, newline, b.
    afterCR_ = c == '\r';
    buffer_[tail_++] = afterCR_ ? '\n' : c;
  }
}

int InputReader::readInto(size_t size) {
  // Taken characters make room at the front.
  if (head_ > 0) {
    std::memmove(buffer_, buffer_ + head_, tail_ - head_);
    tail_ -= head_;
    head_ = 0;
  }
  // Translation never lengthens the text, so a read capped to the free space always fits.
  if (size > BufferSize - tail_) size = BufferSize - tail_;
  if (size == 0 || ended_) return 0;
  char bytes[BufferSize];
  ssize_t n;
  do {
    n = ::read(fd_, bytes, size);
  } while (n < 0 && errno == EINTR);
  if (n == 0) ended_ = true;
  if (n <= 0) return int(n);
  appendTranslated(bytes, size_t(n));
  return int(n);
}

int InputReader::readWaiting() {
  if (kind_ != Pipe) return -1;
  if (ended_) return 0;
  // Readable with nothing waiting is the end of input: the read gives 0.
  // A byte count alone cannot tell that from "nothing yet".
  pollfd p{fd_, POLLIN, 0};
  int ready;
  do {
    ready = poll(&p, 1, 0);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) return 0;
  int waiting = 0;
  if (ioctl(fd_, FIONREAD, &waiting) != 0) return -1;
  // When the count is 0 the read must still happen, since its result of 0 is what sets ended_.
  const int n = readInto(waiting > 0 ? size_t(waiting) : BufferSize);
  return n < 0 ? -1 : n;
}

int InputReader::readTyped(char* out) {
  if (kind_ != Terminal || ended_) return 0;
  pollfd p{fd_, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) return 0;
  ssize_t n;
  do {
    n = ::read(fd_, out, TerminalReadSize);
  } while (n < 0 && errno == EINTR);
  if (n == 0 || (n < 0 && (p.revents & (POLLHUP | POLLERR)))) ended_ = true;
  return n > 0 ? int(n) : 0;
}

int InputReader::nextBlocking() {
  while (!hasBuffered()) {
    // A read can return a positive count and buffer nothing, when its one byte is the LF after a
    // CR; the loop then reads again.
    if (readInto(BufferSize) <= 0) return -1;
  }
  return nextBuffered();
}

void InputReader::beginSearch() {
  if (kind_ != Terminal || searchMode_) return;
  termios mode;
  if (tcgetattr(fd_, &mode) != 0) return;
  mode.c_lflag &= ~tcflag_t(ICANON | ECHO);
  mode.c_lflag |= ISIG;
  mode.c_iflag |= ICRNL;
  // A read returns as soon as one byte is there, with no timer.
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  if (tcsetattr(fd_, TCSANOW, &mode) == 0) searchMode_ = true;
}

void InputReader::endSearch() {
  if (!searchMode_) return;
  restore_terminal_mode(fd_);
  searchMode_ = false;
}

InputReader& standard_input() {
  // Never destroyed: the exit handlers put the terminal back.
  static InputReader* reader = new InputReader(STDIN_FILENO);
  return *reader;
}
