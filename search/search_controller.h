// The front end's handle on the search: the thread pool with the root search,
// the transposition table's size and age, the contempt, and the callbacks
// through which the search reports back.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "board/types.h"
#include "search/search_limits.h"
#include "search/search_sink.h"
#include "search/split_profile.h"

class Board;
class InputReader;
class RootSearch;
class ThreadPool;
struct Statistics;

// The front end's handler of a line that arrives during a search; it sets
// *stop when the search must end.
using MonitorCallback = void (*)(const char* line, int* stop);
using PostCallback = void (*)(const Statistics* stats);
using TerminateCallback = int (*)(const Statistics* stats);
using PendingCallback = void (*)(const char* line);

// Depth below which a node is not shared, by the side to move's capped
// material level; filled by SearchController::initHash.
extern int min_split_depth[32];

class SearchController {
 public:
  SearchController();
  virtual ~SearchController();

  // Follows the hash size setting: frees a table of another size and
  // allocates one when hashing is on.
  void initHash();
  void releaseHash();

  // Where the driver's reports of finished searches go.
  void installSink(const SearchSink& s) { sink = s; }
  void registerMonitor(MonitorCallback cb) { monitor = cb; }
  void registerPending(PendingCallback cb) { pending = cb; }
  PostCallback registerPost(PostCallback cb);
  TerminateCallback registerTerminate(TerminateCallback cb);

  void setRatingDiff(int d);
  int drawScore(const Board& b, Color side) const;
  // The number of search threads, 1..16 (larger values give 16, smaller ones
  // change nothing): the pool grows or shrinks to it and search.ncpus
  // follows.  Between searches only.
  void setThreadCount(int n);
  // Empties every searcher's evaluation caches and the transposition table.
  void clearHashTables();

  RootSearch* getRootSearch() const { return rootSearch; }
  int talkLevel() const { return talk.load(); }
  void setTalkLevel(int level) { talk = level; }

  // The search of a position within the limits; stats receives its figures.
  Move findBestMove(const Board& board, const SearchLimits& limits, Statistics* stats);
  // The same with the limits one by one, in the record's order.
  Move findBestMove(const Board& board, SearchType type, int64_t target, int64_t extra, int limit,
                    int background, int uciFlag, Statistics* stats, int talk);
  // The same, with root moves that are never searched (the test runner's).
  Move findBestMoveExcluding(const Board& board, const SearchLimits& limits, Statistics* stats,
                             const Move* excluded, int excludedCount);
  void setTimeLimits(int64_t target, int64_t extra);
  void leaveBackground();

  // Polls input for the running search; 1 when the monitor asked to stop.
  int pollInput(const Board& board);
  // The same with the input lock already held.
  int pollInputLocked(const Board& board);
  // The age the next search writes into the table.
  void advanceHashAge() { hashAge = (hashAge + 1) % 3; }

  MonitorCallback monitor = nullptr;
  PostCallback post = nullptr;
  TerminateCallback terminate = nullptr;
  PendingCallback pending = nullptr;
  SearchSink sink;
  RootSearch* rootSearch = nullptr;
  int hashAge = 0;
  int fixedExclusions = 0;
  int hashing = 0;
  int hashSizeInUse = 0;
  int ratingDiff = 0;
  int contempt = 0;
  int notAConsole = 1;
  int uci = 0;
  // 0 while a test suite runs: the end of input then stops no search.
  int endOfInputQuits = 1;
  std::atomic<int> talk{0};
  std::mutex inputLock;
  // Standard input, or what a test puts in its place.
  InputReader* input = nullptr;
  ThreadPool* pool = nullptr;
  // Counted by every searcher, read and cleared by the bench.
  SplitProfile splitProfile;
};
