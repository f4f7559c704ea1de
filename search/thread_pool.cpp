#include "search/thread_pool.h"

#include "search/root_search.h"

ThreadPool::ThreadPool(SearchController* controller) {
  ThreadInfo* main = new ThreadInfo(0);
  main->work = new RootSearch(controller);
  main->work->thread = main;
  main->pool = this;
  slots[0] = main;
  count = 1;
}

ThreadPool::~ThreadPool() {
  // The root search in slot 0 belongs to the controller, which deletes it.
  for (ThreadInfo*& t : slots) {
    delete t;
    t = nullptr;
  }
}

void ThreadPool::clearPositionHashes() {
  std::lock_guard<std::mutex> guard(lock);
  for (int i = 1; i < count; ++i) slots[i]->work->clearPositionHash();
}
