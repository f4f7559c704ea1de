// A node shared by several search threads: the moves still to be searched,
// the helpers working on them and the lock under which each thread draws its
// next move and merges its result.
#pragma once

#include "board/shared_node.h"
#include "board/types.h"

class ThreadInfo;

struct SplitPoint : SharedMoves {
  static constexpr int Capacity = 32;

  int capacity = Capacity;
  int count = 0;                        // helpers currently listed
  ThreadInfo* threads[Capacity] = {};
  int ply = 0;
  int depth = 0;

  // The list is read and changed under lock.
  int threadCount() const { return count; }
  ThreadInfo* threadAt(int i) const { return threads[i]; }
  bool contains(const ThreadInfo* t) const {
    for (int i = 0; i < count; ++i)
      if (threads[i] == t) return true;
    return false;
  }
  // False when the thread is listed already or the list is full.
  bool addThread(ThreadInfo* t) {
    if (count >= capacity || contains(t)) return false;
    threads[count++] = t;
    return true;
  }
  // Closes the gap, keeping the others in order.
  void removeThread(const ThreadInfo* t) {
    int j = 0;
    for (int i = 0; i < count; ++i)
      if (threads[i] != t) threads[j++] = threads[i];
    count = j;
  }
};
