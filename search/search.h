// The per-thread search object: its own board, its stack of node frames, its
// split points and, as its base, the evaluation's four caches, so that no
// evaluation code takes a lock.  The main thread's searcher is the RootSearch.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>

#include "board/board.h"
#include "board/limits.h"
#include "board/score.h"
#include "eval/eval_caches.h"
#include "eval/eval_hash.h"
#include "eval/evaluate.h"
#include "search/hash_table.h"
#include "search/node_info.h"
#include "search/split_point.h"

class RootSearch;
struct Statistics;
class SearchController;
class ThreadInfo;

// Scores.
inline constexpr int IllegalScore = 11000;   // the move into this node left a king en prise
inline constexpr int PlyLimit = 63;
inline constexpr int DepthUnit = 12;         // one ply in twelfths
inline constexpr int Pruned = -MateScore;    // extendOrPrune: do not search the move

// The ply beyond which an extension in iteration i is halved.
constexpr int extension_ply_limit(int iteration) {
  return iteration <= 10 ? 2 * iteration : iteration + 10;
}

// The depth of the null-move search at a node of depth d with reduction R:
// one ply less again when deep, or when the opponent, now to move, keeps two
// pieces.  Below 0 it is a quiescence search.
constexpr int null_move_depth(int depth, int R, int opponentPieces) {
  return depth >= 84 || (depth >= 48 && opponentPieces >= 2) ? depth - R - 24 : depth - R - 12;
}

class Search : public EvalCaches {
 public:
  static constexpr int SplitPointCount = 3;

  explicit Search(SearchController* controller = nullptr);
  // A further searcher of first's thread, for the work it takes on while one
  // of its searchers waits for helpers: it shares first's evaluation caches.
  Search(SearchController* controller, Search* first, int level);
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;
  virtual ~Search();

  // The node search of the current frame; see node_search.cpp.
  int searchNode();
  // Quiescence: the current frame, side to move not in check / in check.
  int quiesce(int ply, int qdepth);
  int quiesceInCheck(int ply, int qdepth);
  // Pushes a quiescence child frame, runs its entry tests and searches it;
  // the result is not negated.
  int quiesceChild(int alpha, int beta, int ply, int qdepth);
  // The extension (up to 12), 0, a reduction (-12) or Pruned for a move of
  // node, before it is made; frame receives the move's extension flags.
  int extendOrPrune(Board& b, NodeInfo* frame, NodeInfo* node, int c, int ply, int depth,
                    Move move);

  // The check extension of a move whose check only showed once it was made;
  // e is the move's extension so far.
  int lateCheckExtension(NodeInfo* frame, int e, int ply);

  int drawScore(const Board& b) const;
  bool isDraw(const Board& b, int& count, int ply) const;
  int drawOrEvaluate(const Board& b, int alpha, int beta, int ply);
  void updatePV(NodeInfo* n, const NodeInfo* child, Move move, int ply);

  // Pushes a full-width child frame at ply with the window and flags given.
  int searchChild(int alpha, int beta, int ply, int depth, int flags);

  // The parallel search (split.cpp).  maybeSplit offers the node, one of
  // whose moves has been searched, to idle threads: the number of helpers
  // that took part, 0 when none did and the caller goes on alone.
  int maybeSplit(Board& b, NodeInfo* n, int ply, int depth);
  // On the master: attaches thread t to the node when it may work for this
  // searcher; the searcher it works with, null when it may not or when all
  // three split points are in use.
  Search* split(NodeInfo* n, ThreadInfo* t, int ply, int depth);
  // The node has no split point and none is free.
  bool splitPointsFull(const NodeInfo* n) const {
    return !n->splitPoint && nextSplitPoint == splitPoints + SplitPointCount;
  }
  // Prepares this searcher as a helper of master at the node.  A helper
  // thread's first searcher, or a further one of a master that waits for its
  // helpers (see ThreadInfo).
  void setupSplit(const Board& b, Search* master, NodeInfo* n, ThreadInfo* t, int ply, int depth);
  void joinSplit(NodeInfo* n);
  // Under the pool lock, for a thread t without work: lists it at sp, one of
  // this searcher's split points, and prepares its searcher h there; false
  // when the node takes no more helpers.  t is IDLE, or WAITING for the
  // helpers of node below, which this searcher must then work below.
  bool admitHelper(SplitPoint& sp, ThreadInfo* t, Search* h, const NodeInfo* below);
  // Whether this searcher works for the helpers of node: the nodes it and
  // the masters above it were recruited for lead up to the root search.
  bool worksBelow(const NodeInfo* node) const;
  // The move loop of a split node, shared by its master and helpers.
  int searchSplitNode(ThreadInfo* t);
  // A helper's new best move at the split node q, under q's lock; 1 on a cut-off.
  int updateBest(const Board& b, NodeInfo* q, NodeInfo* f, Move move, int score, int ply);
  // Under the node lock; the helpers still listed.
  int removeHelper(NodeInfo* n, ThreadInfo* t);
  // The end of a split node: stops helpers when it is cut off, waits for all.
  void unsplit(NodeInfo* n);
  void stopHelpers(NodeInfo* n);
  int stopHelpersFrom(const SplitPoint* oldest, Search** out);
  void waitForHelpers(NodeInfo* n);
  // Sets the stop flag of this searcher and of every helper below it.
  void stopAllThreads();

  // Where this searcher counts: the shared record, or for a helper thread's
  // searcher (countOnItsOwn) its own block, which it moves into the shared
  // record every CounterBatch nodes and when it checks in (flushCounters).
  Statistics& counters();
  void countOnItsOwn();
  void flushCounters();
  static constexpr int CounterBatch = 2048;

  bool stopped() const { return stop.load(std::memory_order_acquire) != 0; }
  void setStop(int v) { stop.store(v, std::memory_order_release); }

  Search* master;
  SearchController* controller;
  // Which of its thread's searchers this is (ThreadInfo::searchers).
  int level = 0;
  // The node this searcher was last recruited for.
  NodeInfo* recruitedFor = nullptr;
  RootSearch* root;
  Board board;
  ThreadInfo* thread = nullptr;
  std::atomic<int> stop{0};
  NodeInfo* node;
  NodeInfo frames[MaxPly];
  std::mutex searchLock;
  SplitPoint splitPoints[SplitPointCount];
  SplitPoint* nextSplitPoint;

 private:
  // setupSplit with the bound for the helper's first child given.
  void prepareHelper(const Board& b, Search* m, NodeInfo* n, ThreadInfo* t, int ply, int depth, int nextBound);
  // Node search pieces.
  void countNodeForTimeCheck();
  int nullMoveSearch(NodeInfo* n, bool& done);
  int fullOrQuiescenceChild(int alpha, int beta, int ply, int depth);
  void storeNode(NodeInfo* n, uint64_t key, int alpha0, Move hashMove, bool inCheck);
  // Quiescence: searches one move of f; true when f's search is over.
  bool quiesceMove(NodeInfo* f, Move m, int ply, int qdepth);
  int evaluateForPruning(Board& b);
  // Right after a move: starts loading what the child reads first, the table
  // buckets of a full-width child and the entries of its evaluation.
  void prefetchChild(bool fullWidth) {
    if (fullWidth) prefetch_hash_buckets(board.hashCodeWithReps(0));
    prefetchEntries(board.hashCode(), pawn_hash_key(board.pawnHash));
  }

  // A helper's own counters, null while this searcher counts into the
  // shared ones.
 protected:
  Statistics* ownCounters;
  std::atomic<int64_t> ownEvalCounts[EvalCounterCount] = {};
  int pendingNodes = 0;  // a helper's nodes not yet added to the time-check count
};

// Passes the move to the opponent: no en-passant square, the clock one
// further, the hash and the repetition list brought up to date.  Taken back
// with Board::undoMove(NullMove, state saved before).
void make_null_move(Board& b);

// The score of the material alone, for the side to move.
int material_score_to_move(const Board& b);
