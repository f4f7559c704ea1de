/*
 * Produces one move per call, from the opening book if it has one and otherwise from a timed or
 * depth-limited search. Each call first resets the shared results, so nothing from the previous
 * move survives into it. A book move returns early, with stats cleared and the sink not called. A
 * searched move is copied to last_stats and then reported through the controller's sink.
 */
#include "search/driver.h"


#include "board/board.h"
#include "board/notation.h"
#include "book/book_reader.h"
#include "config/engine_state.h"
#include "config/options.h"
#include "platform/output.h"
#include "search/root_search.h"
#include "search/search_controller.h"
#include "search/search_sink.h"
#include "search/statistics.h"
#include "search/time_control.h"

Move ponder_move = NullMove;
Statistics last_stats;
int last_score = 10000;
int test_mode = 0;

namespace {

// Ply limit for searches governed by the clock, so that time ends them and not depth.
constexpr int NoLimit = 9999;

// Console progress lines when a person watches, debug lines when tracing.
int talk_level() {
  // Verbose output outside UCI wins over tracing, so level 3 needs trace set and this test failed.
  if (verbose && !uci_mode) return 1;
  return trace ? 3 : 0;
}

}  // namespace

// A count of 0 leaves the parentheses empty but still names the chosen move.
std::string book_line_text(const Board& board, const Move* moves, const int* weights, int count, Move chosen) {
  std::string line = uci_mode ? "info string book moves: ("
                     : opponent_is_computer ? "kibitz book moves: ("
                                            : "whisper book moves: (";
  for (int i = 0; i < count; ++i) {
    if (i > 0) line += ", ";
    line += san_text(board, moves[i]) + " " + std::to_string(weights[i]);
  }
  line += "), choosing " + san_text(board, chosen);
  return line;
}

Move search(SearchController* controller, const Board& board, Statistics* stats) {
  last_stats.clear();
  last_score = 10000;
  book_move_info.clear();
  ponder_move = NullMove;
  trace_line("(debug) in search()");

  const bool bookOn = options.book.book_enabled && book_reader;
  Move move = bookOn && !test_mode ? book_reader->pickMove(board, book_move_info) : NullMove;
  if (!move.isNull()) {
    if (ics_mode || uci_mode) {
      Move moves[BookReader::MaxBookMoves];
      int weights[BookReader::MaxBookMoves];
      const int n = bookOn ? book_reader->bookMoves(board, moves, weights, BookReader::MaxBookMoves) : 0;
      write_line(book_line_text(board, moves, weights, n, move));
    }
    stats->clear();
    return move;
  }

  stats->clear();
  const int talk = talk_level();
  SearchLimits limits;
  limits.type = search_type;
  limits.uci = uci_mode;
  limits.talk = talk;
  if (search_type == FixedDepth) {
    limits.plyLimit = depth_limit;
  } else {
    const int64_t target = search_time_target();
    // time_target keeps the full budget, while limits.target below gets the stop limit derived
    // from it.
    time_target = target;
    trace_line("(debug) entering search, time_target = " + std::to_string(target));
    trace_line("(debug) xtra time = " + std::to_string(extra_time()));
    limits.extra = search_type == FixedTime ? 0 : extra_time();
    // The search itself stops where the interface's clock is still safe.
    limits.target = search_stop_limit(target);
    limits.plyLimit = NoLimit;
  }
  move = controller->findBestMove(board, limits, stats);
  trace_line("(debug) search done : move = " + move_text(move));

  last_stats = *stats;
  // The copy above comes first, so last_stats is filled even when force mode suppresses the
  // report.
  if (force_mode) return move;
  const SearchSink& sink = controller->sink;
  if (test_mode) {
    if (sink.testResult) sink.testResult(*stats);
    return move;
  }
  if (sink.result) sink.result(stats);
  return move;
}
