// The parallel search: a searching thread shares one of its nodes with idle
// threads, and the node's master and helpers draw its remaining moves one at
// a time from the node's generator, each searching them on its own board,
// and merge their results into the node's frame under the node lock.
//
// Every wait checks its condition: a helper works only when it holds a work
// token given after its searcher was prepared, and a master waits until its
// node lists no helper, read under the node lock.  A late or stray wake-up
// then costs one more look and nothing else.
#include "board/move_generator.h"
#include "frontend/options.h"
#include "platform/output.h"
#include "search/root_search.h"
#include "search/search.h"
#include "search/search_controller.h"
#include "search/statistics.h"
#include "search/thread_pool.h"
#include "tablebase/tablebase.h"

namespace {

constexpr int MaxListed = Search::SplitPointCount * SplitPoint::Capacity;

// Stops the searchers of the listed threads and, through them, their own
// helpers.  A searcher already stopped was reached by whoever stopped it.
void stop_threads(ThreadInfo* const* listed, int count, const ThreadInfo* except = nullptr) {
  for (int i = 0; i < count; ++i)
    if (listed[i] != except && !listed[i]->work->stopped()) listed[i]->work->stopAllThreads();
}

}  // namespace

int Search::maybeSplit(Board& b, NodeInfo* n, int ply, int depth) {
  if (stopped() || !n->generator->hasMovesLeft()) return 0;
  if (options.search.use_tablebases && b.material[Black].men + b.material[White].men <= tb_max_men)
    return 0;
  ThreadPool* pool = controller->pool;
  if (!pool->hasIdleThread()) return 0;
  ThreadInfo* first = pool->getIdleThread(this, n, ply, depth);
  if (!first) return 0;

  // Nobody else touches the generator until the helpers are woken.
  const int c = n->generator->initSplit(*n);
  ThreadInfo* recruited[ThreadPool::MaxThreads];
  int helpers = 0;
  for (ThreadInfo* t = first; t;) {
    recruited[helpers++] = t;
    ++counters().splits;
    t->work->setupSplit(b, this, n, t, ply, depth);
    t = c - helpers > 1 && helpers < ThreadPool::MaxThreads - 1 ? pool->getIdleThread(this, n, ply, depth)
                                                               : nullptr;
  }
  for (int i = 0; i < helpers; ++i) recruited[i]->giveWork();
  joinSplit(n);
  return helpers;
}

SplitPoint* Search::split(NodeInfo* n, ThreadInfo* t, int ply, int depth) {
  std::lock_guard<std::mutex> searchGuard(searchLock);
  if (!n->splitPoint && nextSplitPoint == splitPoints + SplitPointCount) return nullptr;
  // Claimed first, so that a refused thread leaves no split point taken.
  if (!t->claim()) return nullptr;
  if (!n->splitPoint) n->splitPoint = nextSplitPoint++;
  SplitPoint* sp = n->splitPoint;
  std::lock_guard<std::mutex> nodeGuard(sp->lock);
  sp->ply = ply;
  sp->depth = depth;
  sp->addThread(t);
  ++n->helpers;
  t->splitNode = n;
  // The master's next wait ends only by a helper's check-in.
  thread->resetEvent();
  return sp;
}

void Search::setupSplit(const Board& b, Search* m, NodeInfo* n, ThreadInfo* t, int ply, int depth) {
  master = m;
  board = b;  // into the board's own lists: no allocation
  nextSplitPoint = splitPoints;
  thread = t;
  setStop(m->stopped() ? 1 : 0);
  root = controller->getRootSearch();

  NodeInfo* f = frames + ply;
  node = f;
  f->ply = ply;
  f->depth = depth;
  f->nextBound = n->nextBound;
  f->beta = n->beta;
  f->extensionFlags = 0;
  f->splitPoint = nullptr;
  f->helpers = 0;
  f->pvLength = 0;
  // The move that led to the node: the check test and the recapture
  // extension read it.
  if (ply > 0) {
    (f - 1)->currentMove = (n - 1)->currentMove;
    (f - 1)->extensionFlags = (n - 1)->extensionFlags;
  }
  f->splitNode = n;
}

void Search::joinSplit(NodeInfo* n) {
  n->splitNode = n;
  searchSplitNode(thread);
}

int Search::searchSplitNode(ThreadInfo*) {
  NodeInfo* const f = node;
  NodeInfo* const q = f->splitNode;
  Board& b = board;
  const int ply = q->ply, depth = q->depth;
  if (q->cutoffs || stopped()) return 0;
  const bool inCheck = b.checkStatus() == InCheck;
  const Color us = b.side;
  const BoardState saved = b.state;

  while (q->cutoffs == 0 && !stopped()) {
    const Move m = inCheck ? q->generator->nextEvasion(*q) : q->generator->nextMove(*q);
    if (m.isNull()) break;
    if (m.flags() & MoveSkip) continue;
    f->currentMove = m;
    const int c = b.givesCheck(m);
    int e = 0;
    if (ply > 0) {
      e = extendOrPrune(b, f, q, c, ply, depth, m);
      if (e == Pruned) {
        ++q->pruned;
        continue;
      }
    }
    b.doMove(m);
    if (!inCheck && b.squareAttacked(b.kingSquare(us), b.side)) {
      b.undoMove(m, saved);
      continue;
    }
    if (ply > 0 && c == CheckUnknown && b.checkStatus() == InCheck) e = lateCheckExtension(f, e, ply);
    const int childDepth = depth + e - DepthUnit;
    int v = -fullOrQuiescenceChild(-f->nextBound, -q->alpha, ply + 1, childDepth);
    if (v == -IllegalScore) {
      b.undoMove(m, saved);
      continue;
    }
    if (stopped() || q->cutoffs) {
      b.undoMove(m, saved);
      return 0;
    }
    if (v > q->alpha && v < f->beta && !((f + 1)->flags & NodeInfo::ExactFlag))
      v = -fullOrQuiescenceChild(-f->beta, 1 - v, ply + 1, childDepth);
    if ((f->extensionFlags & NodeInfo::Reduced) && !stopped() && !q->cutoffs && v >= f->beta)
      v = -fullOrQuiescenceChild(-f->beta, -q->alpha, ply + 1, depth - DepthUnit);
    b.undoMove(m, saved);
    if (stopped() || q->cutoffs) return 0;

    bool cutoff = false;
    q->lockSplitPoint();
    if (q->movesSearched < MaxMoves) q->searched[q->movesSearched] = m;
    ++q->movesSearched;
    if (v > q->alpha)
      cutoff = ply == 0 ? master->root->updateRootBest(q, f, m, v) != 0 : master->updateBest(b, q, f, m, v, ply) != 0;
    if (!cutoff && v >= MateScore - 1 - ply) {
      ++q->cutoffs;
      cutoff = true;
    }
    if (!cutoff) f->nextBound = q->alpha + 1;
    q->unlockSplitPoint();
    if (cutoff) {
      // The node's other helpers search for nothing now.  The master goes
      // on with its own move, below which nothing is stopped.
      ThreadInfo* listed[SplitPoint::Capacity];
      stop_threads(listed, q->splitPoint->copyThreads(listed), thread);
      return 0;
    }
  }
  return 0;
}

int Search::updateBest(const Board& b, NodeInfo* q, NodeInfo* f, Move move, int score, int ply) {
  q->best = score;
  q->bestMove = move;
  if (!move.isCapture() && !move.isPromotion()) {
    if (score >= q->beta) root->tables.addKiller(move, ply);
    ++root->tables.history[b.side][move.start()][move.dest()].successes;
  }
  if (score >= q->beta) {
    ++q->cutoffs;
    return 1;
  }
  q->alpha = score;
  updatePV(q, f + 1, move, ply);
  return 0;
}

int Search::removeHelper(NodeInfo* n, ThreadInfo* t) {
  SplitPoint* sp = n->splitPoint;
  std::lock_guard<std::mutex> guard(sp->lock);
  sp->removeThread(t);
  return sp->threadCount();
}

void Search::unsplit(NodeInfo* n) {
  if (n->hasHelpers()) {
    if (n->cutoffs || stopped()) stopHelpers(n);
    waitForHelpers(n);
  }
  {
    std::lock_guard<std::mutex> guard(searchLock);
    n->splitPoint = nullptr;
    --nextSplitPoint;
  }
  thread->resetEvent();
}

void Search::waitForHelpers(NodeInfo* n) {
  while (n->hasHelpers()) {
    thread->changeState(Working, Waiting);
    thread->wait();
  }
  thread->changeState(Waiting, Working);
}

// The helpers of this searcher's split points from the newest down to
// `oldest`: each list copied under its node lock, all under the search lock,
// which is left before any of them is stopped.  No search lock is ever held
// while another is taken, since who helps whom changes from split to split.
int Search::listHelpers(const SplitPoint* oldest, ThreadInfo** out) {
  std::lock_guard<std::mutex> guard(searchLock);
  int count = 0;
  if (!oldest) return 0;
  for (SplitPoint* sp = nextSplitPoint - 1; sp >= oldest; --sp) count += sp->copyThreads(out + count);
  return count;
}

void Search::stopHelpers(NodeInfo* n) {
  ThreadInfo* listed[MaxListed];
  stop_threads(listed, listHelpers(n->splitPoint, listed));
}

void Search::stopAllThreads() {
  setStop(1);
  ThreadInfo* listed[MaxListed];
  const int count = listHelpers(splitPoints, listed);
  if (count == 0) return;
  if (controller && controller->talkLevel() == 3 && thread)
    write_line("(debug) stopAllThreads: " + std::to_string(thread->index));
  stop_threads(listed, count);
}
