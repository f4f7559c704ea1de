// The checks a running search makes every few thousand nodes: input, the
// clock, one extension of the time when the score drops, an early stop on an
// easy move, and the UCI progress line.
#include <mutex>
#include <string>

#include "board/notation.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/output.h"
#include "records/log.h"
#include "search/hash_table.h"
#include "search/input_poll.h"
#include "search/root_search.h"
#include "search/search_controller.h"
#include "search/statistics.h"
#include "search/thread_pool.h"

namespace {

constexpr int64_t ProgressInterval = 200;

// The engine's previous move as the game log holds it, when it was searched
// rather than taken from the book; null otherwise.
const Log_Entry* previous_searched_move() {
  if (!game_log || game_log->current() < 2) return nullptr;
  const Log_Entry& entry = (*game_log)[int(game_log->current()) - 2];
  return entry.bookInfo()->isBookMove() ? nullptr : &entry;
}

}  // namespace

int SearchController::pollInput(const Board& board) {
  std::lock_guard<std::mutex> guard(inputLock);
  return pollInputLocked(board);
}

int SearchController::pollInputLocked(const Board& board) {
  return poll_input(*input, board, monitor, is_move_text, talkLevel() == 3, endOfInputQuits != 0);
}

int RootSearch::checkTime(const Board& b, int iteration) {
  // One thread at a time: a ponder hit appends to the game log from the
  // polling thread, and two checks at once would both report progress.
  std::lock_guard<std::mutex> guard(controller->inputLock);
  return checkTimeLocked(b, iteration);
}

int RootSearch::checkTimeLocked(const Board& b, int iteration) {
  if (wasTerminated()) return 1;
  if (controller->monitor && controller->pollInputLocked(b)) {
    terminate();
    debug("(debug) terminating, command input received");
    return 1;
  }

  ++stats->threadSamples;
  int busy = 0;
  for (int i = 0; i < controller->pool->threadCount(); ++i)
    if (controller->pool->slot(i)->currentState() == Working) ++busy;
  stats->threadsBusy += uint64_t(busy);

  const int64_t now = current_time();
  const SearchType type = searchType;
  if (type != FixedDepth) {
    const int64_t elapsed = now - startTime;
    stats->elapsedTime = elapsed;
    const int64_t target = timeTarget, extra = extraTime;
    const int64_t allowance = timeExtensions ? extra : 0;
    if (elapsed > target + allowance) {
      if (controller->talkLevel() == 3) {
        terminate();
        debug("(debug) terminating, time up");
      }
      return 1;
    }
    if (type == FixedTime) return 0;

    const Log_Entry* previous = previous_searched_move();
    const int score = stats->score;
    if (type == TimedSearch && extra > 0 && elapsed > target / 2 && timeExtensions == 0 && previous &&
        score >= -319 && score <= 319 && score < previous->score() - 21) {
      timeExtensions = 1;
      debug("(debug) adding time");
    }

    const Move best = frames[0].bestMove;
    if (!stopNowSet() && easyMove && iteration >= 5 && previous && target >= 300 &&
        score > previous->score() - 16 && 3 * elapsed > target && best == easyMoveCandidate &&
        best.pieceMoved() != King) {
      stopNow = 1;
      debug("(debug) terminating, easy move");
      terminate();
      return 1;
    }
  }

  if (controller->uci && now - lastProgressTime >= ProgressInterval) {
    std::string line = "info";
    const uint64_t nodes = stats->nodes;
    if (stats->elapsedTime > 30) line += " nps " + std::to_string(nodes * 100 / uint64_t(stats->elapsedTime));
    line += " nodes " + std::to_string(nodes);
    line += " hashfull " + std::to_string(hash_fill_per_mille(stats->hashFull));
    write_line(line);
    lastProgressTime = now;
  }

  if (stopNowSet()) {
    debug("(debug) terminating, time up");
    terminate();
    return 1;
  }
  return 0;
}
