#include "frontend/search_output.h"

#include <cinttypes>
#include <cstdio>
#include <mutex>

#include "board/score.h"
#include "config/engine_state.h"
#include "config/options.h"
#include "platform/output.h"
#include "records/log.h"
#include "records/test_suite.h"
#include "search/driver.h"
#include "search/hash_table.h"
#include "search/score_text.h"

MultiPVLine multipv_lines[MaxMultiPV];

namespace {

// A ponder hit reports from the thread that reads the input while the main
// thread may be reporting the end of an iteration: one report at a time, so
// neither the lines nor multipv_lines mix.
std::recursive_mutex report_lock;

}  // namespace

MultiPVLine::MultiPVLine(const Statistics& s)
    : depth(int(s.depth)), score(s.score), time(s.elapsedTime), nodes(int64_t(s.nodes.load())),
      tbHits(s.tbHits), hashCount(int64_t(s.hashInserts.load())), pvText(s.pvText) {}

void uci_info_line(int depth, int score, int64_t time, int64_t nodes, int64_t tbHits, int64_t hashCount,
                   const char* pvText, int multipv) {
  std::string line = "info";
  if (multipv) line += " multipv " + std::to_string(multipv);
  line += " depth " + std::to_string(depth);
  line += " score " + uci_score_text(score);
  line += " time " + std::to_string(time * 10);
  line += " nodes " + std::to_string(nodes);
  if (time > 30) line += " nps " + std::to_string(nodes * 100 / time);
  if (tbHits) line += " tbhits " + std::to_string(tbHits);
  // A count of entries over a count of buckets can pass a full table.
  const uint64_t full = hash_fill_per_mille(hashCount > 0 ? uint64_t(hashCount) : 0);
  line += " hashfull " + std::to_string(full > 1000 ? 1000 : full);
  if (pvText && *pvText) {
    line += " pv ";
    line += pvText;
  }
  write_line(line);
  if (trace && game_log) {
    game_log->write(line.c_str());
    game_log->endLine();
  }
}

void post_final_stats(const Statistics& s) {
  std::lock_guard<std::recursive_mutex> guard(report_lock);
  uci_info_line(int(s.depth), s.score, s.elapsedTime, int64_t(s.nodes.load()), s.tbHits,
                int64_t(s.hashFull.load()), s.pvText, 0);
}

std::string thinking_line(const Statistics& s) {
  int shown = s.displayScore;
  if (!is_mate_score(shown)) shown = display_centipawns(shown);
  char line[Statistics::PVTextSize + 64];
  std::snprintf(line, sizeof line, "%2u%c %6d %6" PRId64 " %8" PRIu64 " %s\n", s.depth, ' ', shown,
                s.elapsedTime, uint64_t(s.nodes.load()), s.pvText);
  return line;
}

void post_output(const Statistics* stats) {
  std::lock_guard<std::recursive_mutex> guard(report_lock);
  last_score = stats->score;
  if (!verbose) {
    if (post_mode) write_text(thinking_line(*stats));
    return;
  }
  if (!uci_mode) return;
  int count = multipv_count();
  if (count > 1) {
    int index = stats->multipvIndex;
    if (index < 0 || index >= count) return;
    // Every line of the iteration is kept, also one found in no measurable
    // time, so that the lines written together are all of this iteration.
    multipv_lines[index] = MultiPVLine(*stats);
    if (index + 1 != count || stats->elapsedTime == 0) return;
    for (int i = 0; i < count; ++i) {
      const MultiPVLine& l = multipv_lines[i];
      uci_info_line(l.depth, l.score, l.time, l.nodes, l.tbHits, l.hashCount, l.pvText.c_str(), i + 1);
    }
    return;
  }
  if (stats->elapsedTime != 0) post_final_stats(*stats);
}

SearchSink front_end_sink() {
  SearchSink sink;
  sink.result = post_output;
  sink.testResult = record_test_iteration;
  return sink;
}
