/*
 * Keeps the search threads, one ThreadInfo to a slot, and brings shared nodes to them. A thread is
 * claimed by a state change under its own mutex; its searcher is then prepared, giveWork stores it
 * as a token and wakes the thread, runWork searches the node, and checkIn takes the helper off the
 * node's list. Threads can also find open nodes themselves through joinOpenSplit. Where several
 * locks are held, the pool lock is taken first.
 */
#include "search/thread_pool.h"

#include <algorithm>

#include "board/limits.h"
#include "search/root_search.h"
#include "search/search_controller.h"

ThreadInfo::ThreadInfo(int i) : index(i) {
  // The new thread can run before addThread has set its work and pool; idleLoop uses neither until
  // a first job has been given, which needs a filled slot.
  if (index > 0) thread.start([this] { search_thread_proc(this); });
}

ThreadInfo::~ThreadInfo() {
  terminate();
  thread.join();
}

bool ThreadInfo::changeState(ThreadState from, ThreadState to) {
  std::lock_guard<std::mutex> guard(mutex);
  int expected = from;
  return state.compare_exchange_strong(expected, to, std::memory_order_acq_rel);
}

// Looks and claims under one hold of the mutex, so a waiting master cannot leave through
// stopWaiting in between. A master waiting at level 0 lends searchers[1]; one at the top level has
// no spare searcher and is refused.
Search* ThreadInfo::claimFor(const Search* recruiter) {
  std::lock_guard<std::mutex> guard(mutex);
  const int s = state.load(std::memory_order_relaxed);
  Search* helper = nullptr;
  if (s == Idle)
    helper = work;
  else if (s == Waiting && waitingLevel + 1 < Levels && recruiter->worksBelow(waitingAt))
    helper = searchers[waitingLevel + 1];
  if (helper) state.store(Working, std::memory_order_release);
  return helper;
}

void ThreadInfo::startWaiting(NodeInfo* n, int level) {
  std::lock_guard<std::mutex> guard(mutex);
  if (state.load(std::memory_order_relaxed) != Working) return;
  waitingAt = n;
  waitingLevel = level;
  state.store(Waiting, std::memory_order_release);
}

bool ThreadInfo::stopWaiting() {
  std::lock_guard<std::mutex> guard(mutex);
  const int s = state.load(std::memory_order_relaxed);
  // Working here means a recruiter has claimed the thread since startWaiting and its token may
  // still be on the way. The master must stay to take it, or the recruiter's node would keep a
  // helper that never checks in.
  if (s == Working) return false;
  waitingAt = nullptr;
  if (s == Waiting) state.store(Working, std::memory_order_release);
  return true;
}

void ThreadInfo::giveWork(Search* s, int64_t offered) {
  {
    std::lock_guard<std::mutex> guard(mutex);
    given = s;
    offeredAt = offered;
  }
  signal();
}

Search* ThreadInfo::takeWork(int64_t& offered) {
  std::lock_guard<std::mutex> guard(mutex);
  Search* s = given;
  given = nullptr;
  offered = offeredAt;
  return s;
}

void ThreadInfo::runWork(Search* s, int64_t offered) {
  s->controller->splitProfile.startNs.fetch_add(uint64_t(SplitProfile::now() - offered));
  s->searchSplitNode(this);
  // The counters go first, because the last check-in lets the master leave the node and the search
  // may end without them.
  s->flushCounters();
  pool->checkIn(s);
}

void ThreadInfo::terminate() {
  {
    std::lock_guard<std::mutex> guard(mutex);
    state.store(Terminate, std::memory_order_release);
  }
  signal();
}

// A wake-up without work given (a late check-in signal, a stray set) is
// only a reason to look again.  A thread that has just finished its share
// looks for a shared node it may still join before it sleeps.
void ThreadInfo::idleLoop() {
  bool finished = false;
  for (;;) {
    Search* job;
    int64_t offered;
    {
      std::lock_guard<std::mutex> guard(mutex);
      if (state.load(std::memory_order_acquire) == Terminate) return;
      job = given;
      given = nullptr;
      offered = offeredAt;
    }
    // The state is Idle again by now, so a master may claim the thread before this look.
    // admitHelper then cannot change Idle to Working, no job comes back, and the thread waits for
    // its token.
    if (!job && finished) job = pool->joinOpenSplit(this), offered = SplitProfile::now();
    finished = job != nullptr;
    if (!job) {
      wait();
      continue;
    }
    runWork(job, offered);
    // Fails when terminate was called during the job, so Terminate stays and the next pass ends
    // the thread.
    changeState(Working, Idle);
  }
}

int search_thread_proc(ThreadInfo* thread) {
  thread->idleLoop();
  return 0;
}

ThreadPool::ThreadPool(SearchController* owner, int n) : controller(owner) {
  ThreadInfo* main = new ThreadInfo(0);
  main->work = new RootSearch(controller);
  main->work->thread = main;
  main->pool = this;
  addSearchers(main);
  slots[0] = main;
  n = clamp_thread_count(n);
  for (int i = 1; i < n; ++i) slots[i] = addThread(i);
  count = n;
}

ThreadInfo* ThreadPool::addThread(int index) {
  ThreadInfo* t = new ThreadInfo(index);
  t->work = new Search(controller);
  t->work->countOnItsOwn();
  t->work->thread = t;
  t->pool = this;
  addSearchers(t);
  return t;
}

void ThreadPool::addSearchers(ThreadInfo* t) {
  t->searchers[0] = t->work;
  for (int k = 1; k < ThreadInfo::Levels; ++k) t->searchers[k] = new Search(controller, t->work, k);
}

void ThreadPool::deleteSearchers(ThreadInfo* t) {
  for (int k = 1; k < ThreadInfo::Levels; ++k) delete t->searchers[k];
}

ThreadPool::~ThreadPool() {
  // Stop every helper first and wait for all: no helper outlives a searcher,
  // and a helper that looks for a shared node to join reads every slot.
  const int n = threadCount();
  for (int i = 1; i < n; ++i) slots[i]->terminate();
  for (int i = 1; i < n; ++i) slots[i]->join();
  for (int i = 1; i < n; ++i) {
    deleteSearchers(slots[i]);
    delete slots[i]->work;
    delete slots[i];
    slots[i] = nullptr;
  }
  deleteSearchers(slots[0]);
  delete slots[0];
  slots[0] = nullptr;
}

// Reads the states without the pool lock, so the answer is only a hint; getIdleThread looks again
// under it.
bool ThreadPool::hasFreeThread(bool& idleSeen) const {
  const int n = threadCount();
  bool waitingSeen = false;
  idleSeen = false;
  for (int i = 0; i < n; ++i) {
    const ThreadState s = slots[i]->currentState();
    idleSeen = idleSeen || s == Idle;
    waitingSeen = waitingSeen || s == Waiting;
  }
  return idleSeen || waitingSeen;
}

// Idle threads come first; a waiting master is taken when no thread is idle.
Search* ThreadPool::getIdleThread(Search* master, NodeInfo* node, int ply, int depth) {
  std::lock_guard<CountedMutex> guard(lock);
  const int n = threadCount();
  for (ThreadState wanted : {Idle, Waiting})
    for (int i = 0; i < n; ++i) {
      ThreadInfo* t = slots[i];
      if (t == master->thread || t->currentState() != wanted) continue;
      if (Search* helper = master->split(node, t, ply, depth)) return helper;
      // A null from split may concern this thread alone, but with the split points used up no
      // other thread would do better.
      if (master->splitPointsFull(node)) return nullptr;
    }
  return nullptr;
}

// The helper's thread is still Working, so no one can recruit it and overwrite master and
// recruitedFor during the reads. With three helpers listed, the removals leave 2, 1 and 0, and
// only the third signals.
void ThreadPool::checkIn(Search* helper) {
  std::lock_guard<CountedMutex> guard(lock);
  Search* master = helper->master;
  if (master->removeHelper(helper->recruitedFor, helper->thread) == 0) master->thread->signal();
}

// The searcher returned is already listed and prepared and its thread is Working, so the caller
// must run it. joinDepth is read without the node lock and may be out of date; admitHelper
// decides.
Search* ThreadPool::joinOpenSplit(ThreadInfo* t, const NodeInfo* below, int level) {
  if (below && level + 1 >= ThreadInfo::Levels) return nullptr;
  Search* const helper = below ? t->searchers[level + 1] : t->work;
  struct Candidate {
    Search* owner;
    SplitPoint* sp;
    int depth;
  };
  constexpr int MaxCandidates = MaxThreads * ThreadInfo::Levels * Search::SplitPointCount;
  Candidate candidates[MaxCandidates];
  int count = 0;
  std::lock_guard<CountedMutex> guard(lock);
  const int n = threadCount();
  for (int i = 0; i < n; ++i) {
    if (slots[i] == t) continue;
    for (Search* s : slots[i]->searchers)
      for (SplitPoint& sp : s->splitPoints)
        if (const int depth = sp.joinDepth) candidates[count++] = {s, &sp, depth};
  }
  // The deepest first: the most work for one join.
  std::sort(candidates, candidates + count,
            [](const Candidate& a, const Candidate& b) { return a.depth > b.depth; });
  for (int i = 0; i < count; ++i)
    if (candidates[i].owner->admitHelper(*candidates[i].sp, t, helper, below)) return helper;
  return nullptr;
}

void ThreadPool::clearPositionHashes() {
  std::lock_guard<CountedMutex> guard(lock);
  const int n = threadCount();
  for (int i = 1; i < n; ++i) slots[i]->work->clearPositionHash();
}

void ThreadPool::resize(int n) {
  if (n < 1) return;
  n = clamp_thread_count(n);
  ThreadInfo* retired[MaxThreads];
  int retiredCount = 0;
  {
    std::lock_guard<CountedMutex> guard(lock);
    int c = threadCount();
    for (; c < n; ++c) slots[c] = addThread(c);
    for (; c > n; --c) {
      retired[retiredCount++] = slots[c - 1];
      slots[c - 1] = nullptr;
    }
    count = c;
  }
  // Joined outside the pool lock, which a thread still checking in may need.
  for (int i = 0; i < retiredCount; ++i) retired[i]->terminate();
  // All were told to end before the first join, so they finish side by side. Searchers are deleted
  // only after their thread has ended, as it may still use them.
  for (int i = 0; i < retiredCount; ++i) {
    retired[i]->join();
    deleteSearchers(retired[i]);
    delete retired[i]->work;
    delete retired[i];
  }
}
