// Where a book move came from: a decoded book entry plus what the choice of
// the move added to it.  The front end keeps the engine's current book move in
// book_move_info, every game-log entry carries one, and learning reads them.
#pragma once

#include <cstdint>

#include "board/types.h"

struct BookLocation {
  int page = 0;
  uint16_t index = 0xFFFF;   // 0xFFFF: no entry
};

struct BookInfo {
  uint64_t hash = 0;        // position hash; non-zero exactly for a book move
  uint8_t count = 0;        // games count, scaled by the flags
  uint8_t moveIndex = 0;    // place of the move in the position's book order
  uint8_t flags = 0;        // recommendation (bits 0-4), count scale (5, 6), chain end (7)
  int8_t learned = 0;       // -100: never play the move
  float scoreLearn = 0.0f;  // accumulated by score learning
  uint8_t resultByte = 0;   // bits 0-6 the result-learning value, bit 7 the book tool's
  int candidates = 0;       // moves the choice was made among
  BookLocation where;
  Move move = NullMove;

  int recommendation() const { return (flags & 31) * 5; }
  int learnValue() const { return learned; }
  int scaledCount() const {
    if (flags & 0x40) return count * 256;
    if (flags & 0x20) return count * 32;
    return count;
  }
  // Bits 0-6 of the result byte as a 7-bit two's-complement number.
  int resultLearn() const {
    int v = resultByte & 0x7f;
    return (v & 0x40) ? v - 0x80 : v;
  }
  // Adds delta to the result-learning value when the sum stays within
  // -63..63, keeping bit 7; otherwise the value stays.
  void addResultLearn(int delta) {
    const int sum = resultLearn() + delta;
    if (sum < -63 || sum > 63) return;
    resultByte = uint8_t((resultByte & 0x80) | (sum & 0x7f));
  }
  bool isBookMove() const { return hash != 0; }
  // The weight of the entry among its position's entries, 0 (never chosen)
  // to 100, from the book settings; total is the sum of the scaled counts of
  // the position's recommended entries.
  int weight(int total) const;
  int alternatives() const { return candidates; }
  BookLocation location() const { return where; }
  // The move no longer counts as a book move; the rest is kept.
  void clear() { hash = 0; }
};

// The engine's current book move, cleared before every book probe.
extern BookInfo book_move_info;
