// The search threads.  Slot 0 is the main thread, which runs the root search;
// every other slot is a helper thread that sleeps on its event until a
// searching thread recruits it for one of its nodes, or that joins a shared
// node with moves left when it has finished its share.  Any thread waiting
// for its own helpers may be recruited below its node (ThreadInfo::claimFor).
//
// Lock order: the pool lock, then a searcher's search lock, then a node lock
// (getIdleThread -> Search::split); the pool lock, then a node lock (checkIn);
// the controller's input lock before search locks (RootSearch::terminate).
// Nothing takes the pool lock or the input lock while it holds a search lock
// or a node lock.  Search locks are never nested: stopping a tree of helpers
// copies each searcher's lists under its lock and leaves it before going
// down, because who helps whom changes from one split to the next.  A thread's
// own mutex is innermost (taken under the pool lock, a search lock or a node
// lock) and guards its state changes, its work token and the node it waits at.
#pragma once

#include <atomic>
#include <mutex>

#include "board/counted_mutex.h"
#include "board/limits.h"
#include "platform/event.h"
#include "platform/thread_owner.h"

class Search;
class SearchController;
class ThreadPool;
struct NodeInfo;

enum ThreadState : int { Idle = 0, Working = 1, Waiting = 2, Terminate = 3 };

class ThreadInfo {
 public:
  // The searchers of one thread: the first (work) and the ones that take on
  // the work it is given while another of its searchers waits for helpers.
  static constexpr int Levels = 4;

  // Index 0 is the calling (main) thread; every other index starts a thread
  // that runs the idle loop.
  explicit ThreadInfo(int index);
  ThreadInfo(const ThreadInfo&) = delete;
  ThreadInfo& operator=(const ThreadInfo&) = delete;
  // Ends and joins the thread.
  virtual ~ThreadInfo();

  // Sleeps until work is given, searches it, checks in, until terminated.
  void idleLoop();
  void signal() { event.set(); }
  void wait() { event.wait(); }
  void resetEvent() { event.reset(); }

  ThreadState currentState() const { return ThreadState(state.load(std::memory_order_acquire)); }
  // Changes the state from `from` only; a TERMINATE is never overwritten.
  bool changeState(ThreadState from, ThreadState to);

  // A recruiter's claim, under the pool lock; the searcher the thread is to
  // work with, or null.  An IDLE thread works with its first searcher.  A
  // thread whose searcher at level k waits for the helpers of its node works
  // with its searcher at level k + 1, and only for a recruiter that works
  // below that node for those helpers: the work then ends before the node's
  // last helper checks in, and the waiting master is free the moment its own
  // split ends.
  Search* claimFor(const Search* recruiter);
  // The searcher at level waits for the helpers of its split node n:
  // WORKING becomes WAITING, and recruiters below n may claim the thread.
  void startWaiting(NodeInfo* n, int level);
  // The wait is over: WAITING becomes WORKING.  False when a recruiter has
  // claimed the thread first: its work is on the way and must be done.
  bool stopWaiting();
  // Hands the prepared searcher its split node and wakes the thread;
  // offeredAt is when its master offered the node (SplitProfile::now).
  void giveWork(Search* s, int64_t offeredAt);
  // The searcher given work, null when none is; clears it.
  Search* takeWork(int64_t& offeredAt);
  // Searches the split node given to s and checks in.
  void runWork(Search* s, int64_t offeredAt);
  // TERMINATE whatever the state, and a wake-up; join() then waits for the end.
  void terminate();
  void join() { thread.join(); }

  Search* work = nullptr;
  Search* searchers[Levels] = {};  // searchers[0] is work
  NodeInfo* splitNode = nullptr;   // the node of the last recruitment
  ThreadPool* pool = nullptr;
  const int index;

 private:
  std::mutex mutex;
  std::atomic<int> state{Idle};
  Search* given = nullptr;          // under mutex: set by the recruiter, taken by the thread
  int64_t offeredAt = 0;            // under mutex, with given
  NodeInfo* waitingAt = nullptr;    // under mutex, while WAITING
  int waitingLevel = 0;             // under mutex, while WAITING
  Event event;
  ThreadOwner thread;  // last: it is joined before the rest goes
};

// The body of every helper thread.
int search_thread_proc(ThreadInfo* thread);

class ThreadPool {
 public:
  // n threads (1..16; values outside are brought into range): slot 0 runs a
  // new RootSearch for the controller, every other slot a new Search.
  ThreadPool(SearchController* controller, int n);
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;
  // Ends and joins every helper and frees what the pool created.  The root
  // search in slot 0 belongs to the controller.
  virtual ~ThreadPool();

  // Some thread is IDLE or WAITING (a hint: a waiting one helps only below
  // its own split node); idleSeen tells whether one was IDLE.
  bool hasFreeThread(bool& idleSeen) const;
  // Under the pool lock: a thread other than the master's own that may work
  // for it (ThreadInfo::claimFor), attached to master's node by
  // Search::split; the searcher it works with, null when there is none or
  // the master has no free split point.
  Search* getIdleThread(Search* master, NodeInfo* node, int ply, int depth);
  // A helper is done with its split node; the last one out wakes the master.
  void checkIn(Search* helper);
  // For an idle thread t: joins it to the deepest shared node that still has
  // moves to hand out and room for a helper; the searcher prepared for it,
  // or null.  For a thread whose searcher at level waits for the helpers of
  // node below: only a node whose master works below it, searched with its
  // searcher at level + 1 (see ThreadInfo::claimFor).
  Search* joinOpenSplit(ThreadInfo* t, const NodeInfo* below = nullptr, int level = 0);
  void clearPositionHashes();
  // Adds or retires (and joins) threads until there are n; nothing for n < 1,
  // 16 for anything larger.  Called between searches.
  void resize(int n);

  int threadCount() const { return count.load(std::memory_order_acquire); }
  ThreadInfo* slot(int i) const { return slots[i]; }
  LockCounts lockCounts() const { return lock.counts(); }
  void clearLockCounts() { lock.clearCounts(); }

 private:
  ThreadInfo* addThread(int index);
  // The further searchers of t, after its first; and their end.
  void addSearchers(ThreadInfo* t);
  static void deleteSearchers(ThreadInfo* t);

  SearchController* controller;
  mutable CountedMutex lock;
  ThreadInfo* slots[MaxThreads] = {};
  std::atomic<int> count{0};
};

// The thread count brought into the pool's range 1..16.
constexpr int clamp_thread_count(int n) {
  return n < 1 ? 1 : n > MaxThreads ? MaxThreads : n;
}
