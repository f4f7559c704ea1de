// The front end's entry into the search, and the changes a ponder hit makes
// to a running search.
#include "board/board.h"
#include "platform/input.h"
#include "search/root_search.h"
#include "search/search_controller.h"

Move SearchController::findBestMove(const Board& board, const SearchLimits& limits, Statistics* stats) {
  fixedExclusions = 0;
  return findBestMoveExcluding(board, limits, stats, nullptr, 0);
}

Move SearchController::findBestMove(const Board& board, SearchType type, int64_t target, int64_t extra, int limit,
                                    int background, int uciFlag, Statistics* stats, int talk) {
  return findBestMove(board, SearchLimits{type, target, extra, limit, background, uciFlag, talk}, stats);
}

Move SearchController::findBestMoveExcluding(const Board& board, const SearchLimits& limits, Statistics* stats,
                                             const Move* excluded, int excludedCount) {
  uci = limits.uci;
  if (excludedCount != 0) fixedExclusions = 1;
  advanceHashAge();
  // A person typing at a terminal sees each key echoed while the engine
  // thinks; the terminal's mode comes back when the search ends.
  input->beginSearch();
  rootSearch->init(board);
  const Move best = rootSearch->startSearch(limits, stats, excluded, excludedCount);
  input->endSearch();
  return best;
}

void SearchController::setTimeLimits(int64_t target, int64_t extra) { rootSearch->setTimeLimits(target, extra); }

void SearchController::leaveBackground() { rootSearch->leaveBackground(); }

void RootSearch::setTimeLimits(int64_t target, int64_t extra) {
  searchType = TimedSearch;
  timeTarget = target;
  extraTime = extra;
}

void RootSearch::leaveBackground() {
  background = 0;
  post(rootBoard, currentBestMove(), 0, 0);
}
