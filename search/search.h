// The per-thread search object: its own board, its stack of node frames, its
// split points and the evaluation's four caches, so that no evaluation code
// takes a lock.  The main thread's searcher is the RootSearch.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>

#include "board/board.h"
#include "eval/eval_hash.h"
#include "search/node_info.h"
#include "search/split_point.h"

class RootSearch;
class SearchController;
class ThreadInfo;

// Scores.
inline constexpr int MateScore = 10000;
inline constexpr int MateRange = 9800;       // scores beyond 9799 in size are mates
inline constexpr int IllegalScore = 11000;   // the move into this node left a king en prise
inline constexpr int PlyLimit = 63;
inline constexpr int DepthUnit = 12;         // one ply in twelfths
inline constexpr int Pruned = -10000;        // extendOrPrune: do not search the move

// The rank of s counted from c's own side: 1 its first rank, 8 the last.
constexpr int relative_rank(Color c, Square s) { return c == White ? 8 - (s >> 3) : (s >> 3) + 1; }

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

class Search {
 public:
  static constexpr size_t KingPawnHashSize = 65536;
  static constexpr size_t PawnHashSize = 8192;
  static constexpr size_t KingCoverHashSize = 8192;
  static constexpr size_t PositionHashSize = 131072;
  static constexpr int SplitPointCount = 3;

  explicit Search(SearchController* controller = nullptr);
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;
  virtual ~Search();

  // Refills the four caches as at construction: every key all ones, every
  // position entry the null move and no score.
  void clearPositionHash();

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

  int drawScore(const Board& b) const;
  bool isDraw(const Board& b, int& count, int ply) const;
  int drawOrEvaluate(const Board& b, int alpha, int beta, int ply);
  void updatePV(NodeInfo* n, const NodeInfo* child, Move move, int ply);

  // Pushes a full-width child frame at ply with the window and flags given.
  int searchChild(int alpha, int beta, int ply, int depth, int flags);

  // Offers the node to idle helper threads; with one search thread there are
  // none, and the caller goes on with its own move loop.
  int maybeSplit(Board&, NodeInfo*, int, int) { return 0; }
  void stopAllThreads();

  bool stopped() const { return stop.load(std::memory_order_acquire) != 0; }
  void setStop(int v) { stop.store(v, std::memory_order_release); }

  PositionHashEntry& positionEntry(uint64_t hash) { return positionHash[hash & (PositionHashSize - 1)]; }

  // The caches, each 128-byte aligned and indexed by the low bits of its key.
  KingPawnEntry* kingPawnHash;
  PawnHashEntry* pawnHash;
  KingCoverEntry* kingCoverHash;
  PositionHashEntry* positionHash;

  Search* master;
  SearchController* controller;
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
  // Node search pieces.
  void countNodeForTimeCheck();
  int nullMoveSearch(NodeInfo* n, bool& done);
  int fullOrQuiescenceChild(int alpha, int beta, int ply, int depth);
  void storeNode(NodeInfo* n, uint64_t key, int alpha0, Move hashMove, bool inCheck);
  // Quiescence: searches one move of f; true when f's search is over.
  bool quiesceMove(NodeInfo* f, Move m, int ply, int qdepth);
  int evaluateForPruning(Board& b);

  // The blocks behind the aligned tables, for freeing.
  unsigned char* kingPawnBlock;
  unsigned char* pawnBlock;
  unsigned char* kingCoverBlock;
  unsigned char* positionBlock;
};

// Passes the move to the opponent: no en-passant square, the clock one
// further, the hash and the repetition list brought up to date.  Taken back
// with Board::undoMove(NullMove, state saved before).
void make_null_move(Board& b);

// The score of the material alone, for the side to move.
int material_score_to_move(const Board& b);
