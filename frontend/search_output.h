// The engine's reports while it thinks: xboard thinking lines when posting is
// on, UCI "info" lines in UCI mode.
#pragma once

#include <cstdint>
#include <string>

#include "search/statistics.h"

// The part of a Statistics record one UCI line of a multi-PV iteration needs,
// kept until every line of the iteration is known.
struct MultiPVLine {
  int depth = 0;
  int score = 0;
  int64_t time = 0;
  int64_t nodes = 0;
  int tbHits = 0;
  int64_t hashCount = 0;
  std::string pvText;

  MultiPVLine() = default;
  explicit MultiPVLine(const Statistics& stats);
};

inline constexpr int MaxMultiPV = 10;

// Slot i holds the line with multi-PV index i of the current iteration.
extern MultiPVLine multipv_lines[MaxMultiPV];
// The score of the last record reported; 10000 while none was.
extern int last_score;
// A copy of the result of the last search made through the driver.
extern Statistics last_stats;

// The report callback of the search.
void post_output(const Statistics* stats);

// One "info" line; time in centiseconds, multipv 0 for a line without number.
void uci_info_line(int depth, int score, int64_t time, int64_t nodes, int64_t tbHits, int64_t hashCount,
                   const char* pvText, int multipv);

// The final "info" line before "bestmove".
void post_final_stats(const Statistics& stats);

// The thinking line of a record, with its line end.
std::string thinking_line(const Statistics& stats);

// The MultiPV count as the search uses it: 1 to 10.
int multipv_count();
