// Inputs for packing: random bytes, and structured data built of short
// literal runs and copies at the given distances, as tablebase data repeats
// itself at board-sized strides.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

inline std::vector<uint8_t> random_bytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> data(size);
  for (auto& b : data) b = uint8_t(random());
  return data;
}

inline std::vector<uint8_t> structured_bytes(size_t size, unsigned seed, const std::vector<uint32_t>& distances) {
  std::mt19937 random(seed);
  std::vector<uint8_t> data;
  data.reserve(size);
  while (data.size() < size) {
    const int literals = 1 + int(random() % 6);
    for (int i = 0; i < literals && data.size() < size; ++i) data.push_back(uint8_t(random() % 16 * 3));
    const uint32_t d = distances[random() % distances.size()];
    const int length = 2 + int(random() % 300);
    for (int i = 0; i < length && data.size() < size; ++i)
      data.push_back(data.size() >= d ? data[data.size() - d] : uint8_t(i));
  }
  return data;
}
