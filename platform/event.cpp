#include "platform/event.h"

void Event::set() {
  {
    std::lock_guard<std::mutex> guard(mutex);
    signalled = true;
  }
  changed.notify_one();
}

void Event::reset() {
  std::lock_guard<std::mutex> guard(mutex);
  signalled = false;
}

void Event::wait() {
  std::unique_lock<std::mutex> guard(mutex);
  changed.wait(guard, [this] { return signalled; });
  signalled = false;
}
