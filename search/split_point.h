// A node shared by several search threads: the moves still to be searched,
// the helpers working on them and the lock under which each thread draws its
// next move and merges its result.
#pragma once

#include "board/board.h"
#include "board/relaxed.h"
#include "board/shared_node.h"
#include "board/types.h"

class Search;
class ThreadInfo;
struct NodeInfo;

struct SplitPoint : SharedMoves {
  static constexpr int Capacity = 32;

  int capacity = Capacity;
  int count = 0;                        // helpers currently listed
  ThreadInfo* threads[Capacity] = {};
  Search* searchers[Capacity] = {};     // the searcher each listed thread works with here
  int ply = 0;
  int depth = 0;

  // For a thread that goes idle while the node still has moves to share:
  // it may join the node as one more helper (ThreadPool::joinOpenSplit).
  // Under the node lock: whether the node takes helpers, the moves it had
  // when it was split and the helpers it has taken since; the position and
  // the frame a joining helper starts from.
  bool open = false;
  int movesAtSplit = 0;
  int helpersTaken = 0;
  NodeInfo* node = nullptr;
  Board board;
  // A hint read without the lock: the node's depth while it is open with
  // moves left, else 0.
  Relaxed<int> joinDepth = 0;

  // The list is changed under the pool lock and the node lock, and read
  // under either.
  int threadCount() const { return count; }
  ThreadInfo* threadAt(int i) const { return threads[i]; }
  Search* searcherAt(int i) const { return searchers[i]; }
  bool contains(const ThreadInfo* t) const {
    for (int i = 0; i < count; ++i)
      if (threads[i] == t) return true;
    return false;
  }
  // False when the thread is listed already or the list is full.
  bool addThread(ThreadInfo* t, Search* s) {
    if (count >= capacity || contains(t)) return false;
    threads[count] = t;
    searchers[count++] = s;
    return true;
  }
  // Closes the gap, keeping the others in order.
  void removeThread(const ThreadInfo* t) {
    int j = 0;
    for (int i = 0; i < count; ++i)
      if (threads[i] != t) {
        threads[j] = threads[i];
        searchers[j++] = searchers[i];
      }
    count = j;
  }
};
