// The command-line switches: -c threads, -H hash size, -ics, -t, then an
// optional position file.
#pragma once

#include <string>

struct SwitchResult {
  std::string positionFile;  // empty when none was given
  bool badThreadCount = false;
};

// Applies the switches to the settings and modes; a bad thread count stops
// the reading (the caller ends the program).  Warnings go to standard error.
SwitchResult apply_switches(int argc, const char* const* argv);
