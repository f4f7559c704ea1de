#include "search/thread_pool.h"

#include "board/limits.h"
#include "search/root_search.h"
#include "search/search_controller.h"

ThreadInfo::ThreadInfo(int i) : index(i) {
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

void ThreadInfo::giveWork(int64_t offered) {
  {
    std::lock_guard<std::mutex> guard(mutex);
    workGiven = true;
    offeredAt = offered;
  }
  wake();
}

void ThreadInfo::terminate() {
  {
    std::lock_guard<std::mutex> guard(mutex);
    state.store(Terminate, std::memory_order_release);
  }
  wake();
}

// A wake-up without the work token (a late check-in signal, a stray set) is
// only a reason to look again.
void ThreadInfo::idleLoop() {
  for (;;) {
    bool take;
    int64_t offered;
    {
      std::lock_guard<std::mutex> guard(mutex);
      if (state.load(std::memory_order_acquire) == Terminate) return;
      take = workGiven;
      workGiven = false;
      offered = offeredAt;
    }
    if (!take) {
      wait();
      continue;
    }
    work->controller->splitProfile.startNs.fetch_add(uint64_t(SplitProfile::now() - offered));
    work->searchSplitNode(this);
    work->flushCounters();
    pool->checkIn(this);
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
  return t;
}

ThreadPool::~ThreadPool() {
  // Stop every helper first, then wait for each: no helper outlives its searcher.
  const int n = threadCount();
  for (int i = 1; i < n; ++i) slots[i]->terminate();
  for (int i = 1; i < n; ++i) {
    slots[i]->join();
    delete slots[i]->work;
    delete slots[i];
    slots[i] = nullptr;
  }
  delete slots[0];
  slots[0] = nullptr;
}

bool ThreadPool::hasIdleThread() const {
  const int n = threadCount();
  for (int i = 1; i < n; ++i)
    if (slots[i]->currentState() == Idle) return true;
  return false;
}

ThreadInfo* ThreadPool::getIdleThread(Search* master, NodeInfo* node, int ply, int depth) {
  std::lock_guard<CountedMutex> guard(lock);
  const int n = threadCount();
  for (int i = 1; i < n; ++i) {
    ThreadInfo* t = slots[i];
    if (t == master->thread || t->currentState() != Idle) continue;
    return master->split(node, t, ply, depth) ? t : nullptr;
  }
  return nullptr;
}

void ThreadPool::checkIn(ThreadInfo* thread) {
  std::lock_guard<CountedMutex> guard(lock);
  Search* master = thread->work->master;
  if (master->removeHelper(thread->splitNode, thread) == 0) master->thread->signal();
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
  for (int i = 0; i < retiredCount; ++i) {
    retired[i]->join();
    delete retired[i]->work;
    delete retired[i];
  }
}
