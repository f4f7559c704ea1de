// Sending everything written to standard output (by stdio, by the output
// layer and by any thread) into a file for a while.
#pragma once

#include <string>

class StdoutRedirect {
 public:
  StdoutRedirect() = default;
  StdoutRedirect(const StdoutRedirect&) = delete;
  StdoutRedirect& operator=(const StdoutRedirect&) = delete;
  // Puts standard output back if it is still redirected.
  ~StdoutRedirect();

  // Creates (empties) the file and points standard output at it; false, with
  // a line on standard error and standard output unchanged, when that fails.
  bool begin(const std::string& path);
  // Points standard output back where it was.
  void end();

 private:
  int savedDescriptor = -1;
};
