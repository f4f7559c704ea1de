// The search threads.  Slot 0 is the main thread, which runs the root search;
// every other slot is a helper thread that sleeps on its event until a
// searching thread recruits it for one of its nodes.
//
// Lock order: the pool lock, then a searcher's search lock, then a node lock
// (getIdleThread -> Search::split); the pool lock, then a node lock (checkIn);
// the controller's input lock before search locks (RootSearch::terminate).
// Nothing takes the pool lock or the input lock while it holds a search lock
// or a node lock.  Search locks are never nested: stopping a tree of helpers
// copies each searcher's lists under its lock and leaves it before going
// down, because who helps whom changes from one split to the next.  A thread's own mutex is innermost and guards only its
// state changes and its work token.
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
  void wake() { signal(); }
  void wait() { event.wait(); }
  void resetEvent() { event.reset(); }

  ThreadState currentState() const { return ThreadState(state.load(std::memory_order_acquire)); }
  // A recruiter's claim: IDLE becomes WORKING, nothing else does.
  bool claim() { return changeState(Idle, Working); }
  // Changes the state from `from` only; a TERMINATE is never overwritten.
  bool changeState(ThreadState from, ThreadState to);
  // Hands the prepared split node over to the thread and wakes it; offeredAt
  // is when its master offered the node (SplitProfile::now).
  void giveWork(int64_t offeredAt);
  // TERMINATE whatever the state, and a wake-up; join() then waits for the end.
  void terminate();
  void join() { thread.join(); }

  Search* work = nullptr;
  NodeInfo* splitNode = nullptr;
  ThreadPool* pool = nullptr;
  const int index;

 private:
  std::mutex mutex;
  std::atomic<int> state{Idle};
  bool workGiven = false;  // under mutex: set by the recruiter, taken by the thread
  int64_t offeredAt = 0;   // under mutex, with workGiven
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

  bool hasIdleThread() const;
  // Under the pool lock: an idle thread other than the master's own,
  // attached to master's node by Search::split; null when there is none or
  // the master has no free split point.
  ThreadInfo* getIdleThread(Search* master, NodeInfo* node, int ply, int depth);
  // A helper is done with its split node; the last one out wakes the master.
  void checkIn(ThreadInfo* thread);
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

  SearchController* controller;
  mutable CountedMutex lock;
  ThreadInfo* slots[MaxThreads] = {};
  std::atomic<int> count{0};
};

// The thread count brought into the pool's range 1..16.
constexpr int clamp_thread_count(int n) {
  return n < 1 ? 1 : n > MaxThreads ? MaxThreads : n;
}
