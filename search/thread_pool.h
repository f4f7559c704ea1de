// The search threads.  Slot 0 is the main thread, which runs the root search;
// helper threads would join the search at split points.  The pool built here
// holds the main thread alone.
#pragma once

#include <mutex>

class Search;
class SearchController;
class ThreadPool;
struct NodeInfo;

enum ThreadState : int { Idle = 0, Working = 1, Waiting = 2, Terminate = 3 };

class ThreadInfo {
 public:
  explicit ThreadInfo(int index) : index(index) {}
  virtual ~ThreadInfo() = default;

  int state = Idle;
  Search* work = nullptr;
  NodeInfo* splitNode = nullptr;
  ThreadPool* pool = nullptr;
  int index;
};

class ThreadPool {
 public:
  static constexpr int MaxThreads = 16;

  // Builds slot 0 with a new RootSearch for the controller.
  explicit ThreadPool(SearchController* controller);
  virtual ~ThreadPool();

  void clearPositionHashes();
  int threadCount() const { return count; }
  ThreadInfo* slot(int i) const { return slots[i]; }

 private:
  std::mutex lock;
  ThreadInfo* slots[MaxThreads] = {};
  int count = 0;
};
