// The main thread's searcher: the root position, the root move list, the
// limits of the running search and the move-ordering tables that all search
// threads share.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "board/move_generator.h"
#include "board/move_order_tables.h"
#include "board/relaxed.h"
#include "search/search.h"

struct Statistics;

enum SearchType : int { FixedDepth = 0, TimedSearch = 1, FixedTime = 2 };

// Nodes between two time checks; set afresh for every search.
extern Relaxed<int> time_check_interval;
inline constexpr int InitialTimeCheckInterval = 10000;

class RootSearch : public Search {
 public:
  static constexpr int MaxExclusions = 10;

  explicit RootSearch(SearchController* controller);
  ~RootSearch() override;

  // Stops every thread of the running search.
  void terminate();
  // 1 when the search must stop; the clock and input rules come with the
  // time control, until then only a termination stops it.
  int checkTime(const Board& b, int iteration);

  int isBackground() const { return background; }
  int wasTerminated() const { return terminated.load(std::memory_order_acquire); }
  bool stopNowSet() const { return stopNow.load(std::memory_order_acquire) != 0; }
  Move currentBestMove() const { return frames[0].bestMove; }

  // History credit for the quiet moves a node searched.
  void updateHistory(const NodeInfo* n, Move bestMove, int cutoffs, Color side);

  // Fills, scores and orders the root move list of the root board position
  // over gen, marks an only reply and the easy move; returns the number of
  // legal root moves.
  int buildRootMoves(Root_Move_Generator& gen);

  Move exclusions[MaxExclusions];
  int exclusionCount = 0;
  int searchType = FixedDepth;
  int easyMove = 0;
  Move easyMoveCandidate = NullMove;
  Color computerSide = White;
  Statistics* stats = nullptr;
  int rootMoveCount = 0;
  Move rootMoves[MaxMoves];
  int64_t timeTarget = 0;
  int64_t startTime = 0;
  int64_t extraTime = 0;
  int64_t timeExtensions = 0;
  Relaxed<int> nodesSinceTimeCheck{0};
  int64_t lastProgressTime = 0;
  int plyLimit = 0;
  int background = 0;
  int nullReduction = 0;
  std::atomic<int> terminated{0};
  std::atomic<int> stopNow{0};
  Board rootBoard;
  int rootState = 0;
  int iteration = 0;
  MoveOrderTables tables;
  Root_Move_Generator* rootGenerator = nullptr;
  std::mutex historyLock;
};
