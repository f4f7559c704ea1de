// An operating-system thread that is always joined: by join(), or at the
// latest when its owner is destroyed, so no thread outlives the objects it
// works on and no joinable thread is ever destroyed.
#pragma once

#include <thread>
#include <utility>

class ThreadOwner {
 public:
  ThreadOwner() = default;
  template <typename F>
  explicit ThreadOwner(F&& body) : thread(std::forward<F>(body)) {}
  ThreadOwner(const ThreadOwner&) = delete;
  ThreadOwner& operator=(const ThreadOwner&) = delete;
  ~ThreadOwner() { join(); }

  // Starts body on a new thread; a thread still owned is joined first.
  template <typename F>
  void start(F&& body) {
    join();
    thread = std::thread(std::forward<F>(body));
  }
  void join() {
    if (thread.joinable()) thread.join();
  }
  bool running() const { return thread.joinable(); }

 private:
  std::thread thread;
};
