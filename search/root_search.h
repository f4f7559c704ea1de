// The main thread's searcher: the root position, the root move list, the
// limits of the running search and the move-ordering tables that all search
// threads share.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "board/limits.h"
#include "board/move_generator.h"
#include "board/move_order_tables.h"
#include "board/relaxed.h"
#include "board/score.h"
#include "search/pass_result.h"
#include "search/search.h"
#include "search/search_limits.h"

struct Statistics;

// Nodes between two time checks; set afresh for every search.
extern Relaxed<int> time_check_interval;
inline constexpr int InitialTimeCheckInterval = 10000;

// Whether a displayed score gives the game up: mated within eight plies, or
// a loss beyond the threshold (centipawns).  A longer mate may still be escaped.
constexpr bool resigning_score(int v, int threshold) {
  return (v <= -(MateScore - 8) && v != -MateScore) || (v > -MateRange && display_centipawns(v) <= threshold);
}

class RootSearch : public Search {
 public:
  static constexpr int MaxExclusions = 10;

  explicit RootSearch(SearchController* controller);
  ~RootSearch() override;

  // Takes over the position and starts the clock: the start of every search.
  void init(const Board& b);
  // The whole search; the root node's best move, NullMove when the root is a
  // draw, has no legal move or no move was found.
  Move startSearch(const SearchLimits& limits, Statistics* s, const Move* excluded, int excludedCount);
  // Iterative deepening over the prepared root list.
  void iterate();
  // One pass of the root move loop at depth (twelfths of a ply).
  int searchRoot(int alpha, int beta, int depth, const Move* excluded, int excludedCount);
  // Records a new best root move; 1 when it cut the root off.
  int updateRootBest(NodeInfo* n, NodeInfo* searching, Move move, int score);
  // Ends the parallel search of the root node.
  void unsplit(NodeInfo* n);
  // Brings the statistics up to date after a pass.
  void updateStats(int s, int alpha, int multipvIndex);
  // The console progress line and the report callback after a pass.
  void post(const Board& b, Move best, int failLow, int failHigh);

  // Stops every thread of the running search.
  void terminate();
  // 1 when the search must stop: time up, an input line asking to stop, an
  // easy move, or a stop decided elsewhere.  Runs under the controller's input
  // lock, so one thread at a time polls input and reads the game log.
  int checkTime(const Board& b, int iteration);

  // A ponder hit: the clock-based limits of the search from now on, and the
  // end of the background search with an immediate report of its line.
  void setTimeLimits(int64_t target, int64_t extra);
  void leaveBackground();

  int isBackground() const { return background.load(); }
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
  // Written by a ponder hit from the thread that handles input.
  std::atomic<SearchType> searchType{FixedDepth};
  int easyMove = 0;
  Move easyMoveCandidate = NullMove;
  Color computerSide = White;
  Statistics* stats = nullptr;
  int rootMoveCount = 0;
  Move rootMoves[MaxMoves];
  std::atomic<int64_t> timeTarget{0};
  int64_t startTime = 0;
  std::atomic<int64_t> extraTime{0};
  int64_t timeExtensions = 0;
  // Written at every node of the root thread: on a cache line of its own, away
  // from the fields every helper reads at every node.
  alignas(64) Relaxed<int> nodesSinceTimeCheck{0};
  alignas(64) int64_t lastProgressTime = 0;
  int plyLimit = 0;
  std::atomic<int> background{0};
  int nullReduction = 0;
  std::atomic<int> terminated{0};
  std::atomic<int> stopNow{0};
  Board rootBoard;
  int rootState = 0;
  int iteration = 0;
  MoveOrderTables tables;
  Root_Move_Generator* rootGenerator = nullptr;
  std::mutex historyLock;
  // Serialises the reports of a pass and of a ponder hit.
  std::mutex postLock;

 private:
  // One line of the iteration: passes until the score lies in the window or
  // the search stops.  True when a rule ended the search.
  bool searchLine(int line, int lineCount, const Board& root, bool tablebaseHit);
  int checkTimeLocked(const Board& b, int iteration);
  void printStatistics() const;
  void debug(const std::string& text) const;
  // A line that ends without a result of its own reports the last one.
  void reportLastResult();

  int lastPassScore = 0;
  // The last pass whose score lay inside its window, and the last complete
  // first line of a multi-PV search.
  PassResult lastResult;
  PassResult firstLineResult;
};
