// The position-learning file as the search sees it: a mapped table of 32768
// records keyed like the transposition table.  The file itself (creation,
// mapping, version check, storing) belongs to the learning code; the search
// only reads records, holding position_learning_lock inside hash_lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

// One record; in the file it is 16 little-endian bytes at 12 + 16 * slot:
// key, score, depth, flags, from, to, promotion.
struct LearnedPosition {
  uint64_t key = 0;
  int16_t score = 0;
  uint16_t depth = 0;
  uint8_t flags = 0;
  int8_t from = 127;
  int8_t to = 0;
  int8_t promotion = 7;
};

inline constexpr std::size_t LearnedPositionSlots = 32768;
inline constexpr std::size_t LearnedPositionBytes = 16;
inline constexpr std::size_t LearnedPositionOffset = 12;

constexpr std::size_t learned_position_slot(uint64_t key) { return std::size_t(key & 0x7fff); }

// Reads the record that starts at bytes (16 bytes, little-endian).
LearnedPosition decode_learned_position(const unsigned char* bytes);

class PositionLearningFile {
 public:
  virtual ~PositionLearningFile() = default;

  // The record of a slot; false when the file has no view.
  bool readRecord(std::size_t slot, LearnedPosition& out) const;

 protected:
  const unsigned char* view_ = nullptr;   // the whole mapped file, or null
};

// Null until the search support files are opened.
extern PositionLearningFile* position_learning_file;
// Taken only while hash_lock is held.
extern std::mutex position_learning_lock;
