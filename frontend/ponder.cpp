/*
 * Runs the searches that are not for a move about to be played: pondering while the opponent
 * thinks, and the analysis loop. Outside UCI the predicted reply is first made on ponder_board and
 * entered in game_moves, and that entry is taken out again afterwards; under UCI the given board
 * is searched as it stands. Results stay in globals: ponder_move and ponder_stats for pondering,
 * last_stats and search_stats for the analysis loop.
 */
#include "frontend/ponder.h"

#include <cstdlib>
#include <string>

#include "board/board.h"
#include "board/move_list.h"
#include "board/notation.h"
#include "board/score.h"
#include "book/book_info.h"
#include "book/book_reader.h"
#include "config/engine_state.h"
#include "config/options.h"
#include "frontend/commands.h"
#include "frontend/game_state.h"
#include "frontend/globals.h"
#include "frontend/pending.h"
#include "frontend/search_output.h"
#include "frontend/send_move.h"
#include "search/driver.h"
#include "search/search_controller.h"
#include "search/statistics.h"

int pondering = 0;
bool ponder_hit = false;

namespace {

// The opponent's reply as the game expects it while the search runs: made on
// the ponder board and listed, without text, in the game's moves.
void play_predicted(Move predicted) {
  predicted_move = predicted;
  const BoardState before = ponder_board->state;
  ponder_board->doMove(predicted);
  // The empty text marks the entry as a prediction: ponder() removes the last entry only if its
  // text is empty.
  game_moves->addMove(*ponder_board, before, predicted, std::string());
}

}  // namespace

void ponder(Board& board, Move move, Move predicted, int uci) {
  ponder_move = NullMove;
  ponder_hit = false;
  ponder_stats.clear();
  trace_line("(debug) predicted reply = " + move_text(predicted));
  if (!uci) {
    // Without a predicted reply there is no position to search; ponder_move was reset above, so
    // this early return leaves no old result behind.
    if (move.isNull() || predicted.isNull() || !ponder_board) {
      trace_line("(debug) out of ponder()");
      return;
    }
    play_predicted(predicted);
  }

  book_move_info.clear();
  const Move bookMove = options.book.book_enabled && book_reader ? book_reader->pickMove(board, book_move_info)
                                                                 : NullMove;
  // A book move makes the ponder search needless. It is kept under UCI, where the book was asked
  // about the very position pondered on.
  if (!bookMove.isNull()) {
    ponder_move = uci ? bookMove : NullMove;
  } else {
    ++pondering;
    trace_line("(debug) starting to ponder");
    const Board& searched = uci ? board : *ponder_board;
    // A fixed-depth game ponders to its depth; otherwise the ponder search
    // runs until input ends it.
    SearchLimits limits;
    if (search_type == FixedDepth) {
      limits.plyLimit = depth_limit;
    } else {
      limits.type = FixedTime;
      limits.target = 99999;
      limits.plyLimit = 99;
    }
    limits.background = 1;
    limits.uci = uci;
    limits.talk = trace ? 3 : 0;
    ponder_move = search_controller->findBestMove(searched, limits, &ponder_stats);
    --pondering;
    trace_line("(debug) done pondering");
    trace_line("(debug) ponder move = " + move_text(ponder_move));
  }

  // The predicted reply's record goes; after a ponder hit the real move has
  // taken its place already.
  if (!uci && game_moves->size() > 0 && game_moves->last().text.empty()) game_moves->removeLast();
  trace_line("(debug) out of ponder()");
}

Move analysis_search(SearchController* controller, const Board& board, Statistics* stats) {
  last_stats.clear();
  last_score = 10000;
  stats->clear();
  trace_line("(debug) entering analysis search");
  SearchLimits limits;
  limits.type = FixedTime;
  limits.target = 999999;
  limits.plyLimit = 9999;
  limits.uci = uci_mode;
  limits.talk = 2;
  const Move m = controller->findBestMove(board, limits, stats);
  trace_line("(debug) search done : move = " + move_text(m));
  last_stats = *stats;
  post_output(stats);
  return m;
}

void analysis_loop(Board& board) {
  while (analyze_mode) {
    const Move m = analysis_search(search_controller, board, &search_stats);
    // Other commands run inside this call, but a game end or a move stays queued and ends the
    // loop, so that the next reader of the list acts on it.
    if (check_pending(board) != 0) {
      trace_line("(debug) exiting analysis loop");
      return;
    }
    if (do_all_pending(board) == 2) return;
    // The lines just run may have ended the game or left analysis mode, so both are tested before
    // another search starts.
    if (m.isNull() || m.low == 0 || game_over || !analyze_mode) {
      trace_line("(debug) no move returned from analyze");
      return;
    }
    trace_line("(debug) analyze result: " + move_text(m));
    post_output(&search_stats);
    if (std::abs(search_stats.score) >= MateRange) return;
  }
}
