#include "book/position_learning.h"

PositionLearningFile* position_learning_file = nullptr;
std::mutex position_learning_lock;

namespace {

uint64_t read_le(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

LearnedPosition decode_learned_position(const unsigned char* bytes) {
  LearnedPosition r;
  r.key = read_le(bytes, 8);
  r.score = int16_t(uint16_t(read_le(bytes + 8, 2)));
  r.depth = uint16_t(read_le(bytes + 10, 2));
  r.flags = bytes[12];
  r.from = int8_t(bytes[13]);
  r.to = int8_t(bytes[14]);
  r.promotion = int8_t(bytes[15]);
  return r;
}

bool PositionLearningFile::readRecord(std::size_t slot, LearnedPosition& out) const {
  if (!view_ || slot >= LearnedPositionSlots) return false;
  out = decode_learned_position(view_ + LearnedPositionOffset + slot * LearnedPositionBytes);
  return true;
}
