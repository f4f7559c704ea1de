// The parallel search: a searching thread shares one of its nodes with idle
// threads, and the node's master and helpers draw its remaining moves one at
// a time from the node's generator, each searching them on its own board,
// and merge their results into the node's frame under the node lock.
//
// Every wait checks its condition: a helper works only when it holds a work
// token given after its searcher was prepared, and a master waits until its
// node lists no helper, read under the node lock.  A late or stray wake-up
// then costs one more look and nothing else.
#include "board/limits.h"
#include "board/move_generator.h"
#include "config/options.h"
#include "platform/output.h"
#include "search/root_search.h"
#include "search/search.h"
#include "search/search_controller.h"
#include "search/statistics.h"
#include "search/thread_pool.h"
#include "tablebase/tablebase.h"

namespace {

constexpr int MaxListed = Search::SplitPointCount * SplitPoint::Capacity;

// Sets the stop flag of every searcher the split point lists, under its
// lock: a listed searcher is still working for this node, and one that has
// checked in since is never reached.  Returns the searchers stopped, for
// going down.
int stop_listed(SplitPoint& sp, Search** out, const ThreadInfo* except = nullptr) {
  std::lock_guard<CountedMutex> guard(sp.lock);
  int count = 0;
  for (int i = 0; i < sp.threadCount(); ++i) {
    if (sp.threadAt(i) == except) continue;
    Search* s = sp.searcherAt(i);
    s->setStop(1);
    out[count++] = s;
  }
  return count;
}

// Goes down the tree of splits below the stopped searchers.
void stop_below(Search* const* stopped, int count) {
  for (int i = 0; i < count; ++i) {
    Search* below[MaxListed];
    stop_below(below, stopped[i]->stopHelpersFrom(nullptr, below));
  }
}

}  // namespace

int Search::maybeSplit(Board& b, NodeInfo* n, int ply, int depth) {
  SplitProfile& profile = controller->splitProfile;
  profile.offers.fetch_add(1);
  if (stopped()) return profile.refusedStop.fetch_add(1), 0;
  if (!n->generator->hasMovesLeft()) return profile.refusedNoMoves.fetch_add(1), 0;
  if (options.search.use_tablebases && b.material[Black].men + b.material[White].men <= tb_max_men)
    return profile.refusedTablebase.fetch_add(1), 0;
  ThreadPool* pool = controller->pool;
  bool idleSeen;
  if (!pool->hasFreeThread(idleSeen)) return profile.refusedNoIdle.fetch_add(1), 0;
  const int64_t offered = SplitProfile::now();
  Search* first = pool->getIdleThread(this, n, ply, depth);
  if (!first) {
    // Only this searcher moves its own next free split point.
    if (splitPointsFull(n)) profile.refusedSplitPoints.fetch_add(1);
    else if (idleSeen) profile.refusedLostRace.fetch_add(1);
    else profile.refusedNotBelow.fetch_add(1);
    return 0;
  }

  // Nobody else touches the generator until the helpers are woken.
  const int c = n->generator->initSplit(*n);
  Search* recruited[MaxThreads];
  int helpers = 0;
  for (Search* h = first; h;) {
    recruited[helpers++] = h;
    ++counters().splits;
    h->setupSplit(b, this, n, h->thread, ply, depth);
    h = c - helpers > 1 && helpers < MaxThreads - 1 ? pool->getIdleThread(this, n, ply, depth) : nullptr;
  }
  profile.taken.fetch_add(1);
  profile.helpers.fetch_add(uint64_t(helpers));
  SplitPoint* sp = n->sharedPoint();
  sp->board = b;
  {
    std::lock_guard<CountedMutex> guard(sp->lock);
    sp->node = n;
    sp->movesAtSplit = c;
    sp->helpersTaken = helpers;
    sp->open = true;
    sp->joinDepth = c - helpers > 1 ? int_max(depth, 1) : 0;
  }
  for (int i = 0; i < helpers; ++i) recruited[i]->thread->giveWork(recruited[i], offered);
  joinSplit(n);
  return helpers;
}

Search* Search::split(NodeInfo* n, ThreadInfo* t, int ply, int depth) {
  std::lock_guard<std::mutex> searchGuard(searchLock);
  if (splitPointsFull(n)) return nullptr;
  // Claimed first, so that a refused thread leaves no split point taken.
  Search* helper = t->claimFor(this);
  if (!helper) return nullptr;
  if (!n->splitPoint) n->splitPoint = nextSplitPoint++;
  SplitPoint* sp = n->sharedPoint();
  std::lock_guard<CountedMutex> nodeGuard(sp->lock);
  sp->ply = ply;
  sp->depth = depth;
  sp->addThread(t, helper);
  ++n->helpers;
  t->splitNode = n;
  helper->recruitedFor = n;
  // The master's next wait ends only by a helper's check-in.
  thread->resetEvent();
  return helper;
}

// Under this searcher's lock, so that a stop coming down a tree this
// searcher has left finds it either in its old state or in its new one.
void Search::setupSplit(const Board& b, Search* m, NodeInfo* n, ThreadInfo* t, int ply, int depth) {
  prepareHelper(b, m, n, t, ply, depth, n->nextBound);
}

bool Search::worksBelow(const NodeInfo* node) const {
  for (const Search* s = this; s->master != s; s = s->master)
    if (s->recruitedFor == node) return true;
  return false;
}

bool Search::admitHelper(SplitPoint& sp, ThreadInfo* t, Search* h, const NodeInfo* below) {
  NodeInfo* n;
  int ply, depth, nextBound;
  {
    std::lock_guard<CountedMutex> guard(sp.lock);
    n = sp.node;
    if (!sp.open || n->cutoffs || stopped() || !n->generator->hasMovesLeft() ||
        sp.helpersTaken >= sp.movesAtSplit - 1 || sp.threadCount() >= sp.capacity) {
      sp.joinDepth = 0;
      return false;
    }
    // While the node is open its master's chain stands still.
    if (below && !worksBelow(below)) return false;
    if (!t->changeState(below ? Waiting : Idle, Working)) return false;
    sp.addThread(t, h);
    ++sp.helpersTaken;
    ply = sp.ply;
    depth = sp.depth;
    // The window's lower bound as the node's last merge left it.
    nextBound = n->alpha + 1;
    if (sp.helpersTaken >= sp.movesAtSplit - 1) sp.joinDepth = 0;
  }
  t->splitNode = n;
  h->recruitedFor = n;
  ++h->counters().splits;
  controller->splitProfile.lateJoins.fetch_add(1);
  // The board and the frames above the node stay as they are while the
  // node lists a helper.
  h->prepareHelper(sp.board, this, n, t, ply, depth, nextBound);
  return true;
}

void Search::prepareHelper(const Board& b, Search* m, NodeInfo* n, ThreadInfo* t, int ply, int depth,
                           int nextBound) {
  std::lock_guard<std::mutex> guard(searchLock);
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
  f->nextBound = nextBound;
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
    if (m.isNull()) {
      q->sharedPoint()->joinDepth = 0;  // nothing left for a joining thread
      break;
    }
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
      Search* listed[SplitPoint::Capacity];
      stop_below(listed, stop_listed(*q->sharedPoint(), listed, thread));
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
  SplitPoint* sp = n->sharedPoint();
  std::lock_guard<CountedMutex> guard(sp->lock);
  sp->removeThread(t);
  return sp->threadCount();
}

void Search::unsplit(NodeInfo* n) {
  if (SplitPoint* sp = n->sharedPoint()) {
    std::lock_guard<CountedMutex> guard(sp->lock);
    sp->open = false;
    sp->joinDepth = 0;
  }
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

// While it waits, the master works for its own helpers: one of them may
// share a node below this one with it (ThreadInfo::claimFor), searched with
// the thread's next searcher, so that this one keeps its frames and board.
void Search::waitForHelpers(NodeInfo* n) {
  if (!n->hasHelpers()) return;
  const int64_t started = SplitProfile::now();
  SplitProfile& profile = controller->splitProfile;
  int64_t helping = 0;
  thread->startWaiting(n, level);
  for (;;) {
    // Work given by a helper that shares a node below, else a node below
    // that is shared already and still has moves.
    int64_t offered;
    Search* job = thread->takeWork(offered);
    if (!job && (job = controller->pool->joinOpenSplit(thread, n, level))) offered = SplitProfile::now();
    if (job) {
      const int64_t jobStarted = SplitProfile::now();
      thread->runWork(job, offered);
      helping += SplitProfile::now() - jobStarted;
      profile.masterJobs.fetch_add(1);
      thread->startWaiting(n, level);
      continue;
    }
    if (!n->hasHelpers() && thread->stopWaiting()) break;
    thread->wait();
  }
  profile.masterWaits.fetch_add(1);
  profile.masterWaitNs.fetch_add(uint64_t(SplitProfile::now() - started - helping));
  profile.masterHelpNs.fetch_add(uint64_t(helping));
}

// Under the search lock: stops the helpers of this searcher's split points
// from the newest down to `oldest` and lists them.  With no `oldest` this is
// a step down the tree from a stopped master: a searcher whose flag is clear
// again has been given new work since and is left alone.  The lock is left
// before anyone goes further down, so no search lock is ever held while
// another is taken: who helps whom changes from one split to the next.
int Search::stopHelpersFrom(const SplitPoint* oldest, Search** out) {
  std::lock_guard<std::mutex> guard(searchLock);
  if (!oldest) {
    if (!stopped()) return 0;
    oldest = splitPoints;
  }
  int count = 0;
  for (SplitPoint* sp = nextSplitPoint - 1; sp >= oldest; --sp) count += stop_listed(*sp, out + count);
  return count;
}

void Search::stopHelpers(NodeInfo* n) {
  if (!n->splitPoint) return;
  Search* listed[MaxListed];
  stop_below(listed, stopHelpersFrom(n->sharedPoint(), listed));
}

void Search::stopAllThreads() {
  setStop(1);
  Search* listed[MaxListed];
  const int count = stopHelpersFrom(splitPoints, listed);
  if (count == 0) return;
  if (controller && controller->talkLevel() == 3 && thread)
    write_line("(debug) stopAllThreads: " + std::to_string(thread->index));
  stop_below(listed, count);
}
