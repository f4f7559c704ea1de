// The book's pseudo-random numbers, 0..32767: the C standard's sample
// generator, so a seed gives the same choices on every system.
#pragma once

#include <cstdint>

class BookRandom {
 public:
  explicit BookRandom(uint32_t seed) : next_(seed) {}
  int operator()() {
    next_ = next_ * 1103515245u + 12345u;
    return int((next_ / 65536u) % 32768u);
  }

 private:
  uint32_t next_;
};
