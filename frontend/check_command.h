// The input monitor of a running search: each line that arrives is acted on
// at once, queued for after the search, or stops the search, and the
// opponent's move that the engine ponders on turns the ponder search into
// the engine's own search.
#pragma once

#include <cstdint>

// What the monitor asks of the running search.  The engine's is the search
// controller; tests put a fake in its place.
class RunningSearch {
 public:
  virtual ~RunningSearch() = default;
  virtual void setTalkLevel(int level) = 0;
  virtual void setTimeLimits(int64_t target, int64_t extra) = 0;
  // The search reports from now on, starting with its current best line.
  virtual void leaveBackground() = 0;
};

// Sets *stop to 1 to end the search, else 0.  Runs on the thread that polls
// the input, under the controller's input lock.
void check_command(const char* line, int* stop);

// The same against the given search.
void check_command(const char* line, int* stop, RunningSearch& search);
