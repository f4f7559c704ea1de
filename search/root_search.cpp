#include "search/root_search.h"

#include <cstdio>

#include "board/limits.h"
#include "search/search_controller.h"
#include "search/statistics.h"

Relaxed<int> time_check_interval{InitialTimeCheckInterval};

RootSearch::RootSearch(SearchController* owner) : Search(owner) {
  if (owner) owner->rootSearch = this;
  root = this;
  master = this;
}

RootSearch::~RootSearch() = default;

void RootSearch::terminate() {
  debug("(debug) terminating search");
  setStop(1);
  terminated.store(1, std::memory_order_release);
  stopNow.store(1, std::memory_order_release);
  stopAllThreads();
}

// Quiet normal moves that were tried earn a try; the best one a success and,
// when it cut the node off, a piece-to count.  Counts are halved before they
// grow past what the ordering ratio can use.
void RootSearch::updateHistory(const NodeInfo* n, Move bestMove, int cutoffs, Color side) {
  std::lock_guard<std::mutex> guard(historyLock);
  const int searched = n->movesSearched, count = searched < MaxMoves ? searched : MaxMoves;
  for (int i = 0; i < count; ++i) {
    const Move m = n->searched[i];
    if (m.isCapture() || m.type() != NormalMove) continue;
    HistoryCount& h = tables.history[side][m.start()][m.dest()];
    ++h.tries;
    if (m == bestMove) {
      ++h.successes;
      if (cutoffs) {
        Relaxed<int>& counter = tables.pieceTo[make_piece(m.pieceMoved(), side)][m.dest()];
        ++counter;
        if (counter > 0x8000)
          for (auto& piece : tables.pieceTo)
            for (Relaxed<int>& c : piece) c = c / 2;
      }
    }
    if (h.tries > 0x8000) {
      h.tries = h.tries / 2 + 1;
      h.successes = h.successes / 2 + 1;
    }
  }
}
