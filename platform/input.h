// Standard input, read with read(2) only.  One reader serves the whole process
// (the main loop and the input poll of a running search), so characters read
// ahead by one side are handed to the other and no stdio buffer ever hides
// waiting bytes from the peek.
#pragma once

#include <cstddef>

class InputReader {
 public:
  enum Kind {
    Pipe,         // pipe or socket: the bytes waiting can be counted
    RegularFile,  // never read during a search
    Terminal,     // read a character at a time during a search
    Device        // anything else that cannot be peeked, such as /dev/null
  };

  static constexpr int TerminalReadSize = 128;

  explicit InputReader(int fd);
  InputReader(const InputReader&) = delete;
  InputReader& operator=(const InputReader&) = delete;
  ~InputReader();

  int fd() const { return fd_; }
  Kind kind() const { return kind_; }
  // Not a terminal: lines come from an interface, not a person typing.
  bool notAConsole() const { return kind_ != Terminal; }

  // Characters read but not yet taken.
  bool hasBuffered() const { return head_ < tail_; }
  // The next buffered character, or -1 when none is buffered.
  int nextBuffered() { return head_ < tail_ ? static_cast<unsigned char>(buffer_[head_++]) : -1; }

  // Pipe or socket only: reads the bytes waiting, so it never blocks, and
  // buffers them.  The number of bytes read, -1 when the input cannot be
  // peeked (then nothing is read).  At the end of input it reads 0 and
  // ended() becomes true.
  int readWaiting();

  // Terminal only: when input is waiting, reads up to TerminalReadSize bytes
  // as typed, without text-mode translation.  The number of bytes read.
  int readTyped(char* out);

  // The main loop's read: the next character, waiting for one when none is
  // buffered; -1 at the end of input.
  int nextBlocking();

  // A read has met the end of input (the writer closed it, the terminal
  // hung up): nothing more will come.  The characters buffered stay.
  bool ended() const { return ended_; }


  // Terminal only: during a search the terminal hands over each key at once
  // without echoing it; the mode saved at the first use of the terminal comes
  // back afterwards (and at exit, also on a fatal signal).
  void beginSearch();
  void endSearch();

 private:
  // Reads up to size bytes into the buffer in text mode: a CR, alone or
  // before an LF, ends a line like an LF.  0 at the end of input.
  int readInto(size_t size);
  void appendTranslated(const char* bytes, size_t n);

  static constexpr size_t BufferSize = 8192;

  int fd_;
  Kind kind_;
  bool afterCR_ = false;  // the last byte read was a CR
  bool ended_ = false;
  bool searchMode_ = false;
  size_t head_ = 0, tail_ = 0;
  char buffer_[BufferSize + 1];
};

// The process's reader on file descriptor 0.
InputReader& standard_input();
