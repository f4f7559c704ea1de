// The engine's reports while it thinks: xboard thinking lines when posting is
// on, UCI "info" lines in UCI mode.
#pragma once

#include <cstdint>
#include <string>

#include "search/multipv.h"
#include "search/search_sink.h"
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

// Slot i holds the line with multi-PV index i of the current iteration.
extern MultiPVLine multipv_lines[MaxMultiPV];
// The report callback of the search.
void post_output(const Statistics* stats);

// One "info" line; time in centiseconds, multipv 0 for a line without number.
void uci_info_line(int depth, int score, int64_t time, int64_t nodes, int64_t tbHits, int64_t hashCount,
                   const char* pvText, int multipv);

// The final "info" line before "bestmove".
void post_final_stats(const Statistics& stats);

// The thinking line of a record, with its line end.
std::string thinking_line(const Statistics& stats);

// The sink the front end installs on the search controller: post_output and
// the test runner's record_test_iteration.
SearchSink front_end_sink();
