// Where a book move came from: the decoded book entry, its place in the book
// file and the choice that picked it.  A plain record, copied whole: the
// engine's current book move and every game-log entry hold one.
#pragma once

#include <cstdint>

#include "board/types.h"

struct BookLocation {
  int page = 0;
  int16_t index = -1;
};

struct BookInfo {
  uint64_t hash = 0;         // non-zero exactly when the move came from the book
  uint8_t count = 0;
  uint8_t moveIndex = 0;
  uint8_t flags = 0;
  int8_t learned = 0;
  float scoreLearn = 0.0f;
  uint8_t result = 0;
  int candidates = 0;        // moves the choice was made among
  BookLocation where;
  Move move = NullMove;

  int recommendation() const { return (flags & 31) * 5; }
  int learnValue() const { return learned; }
  int scaledCount() const { return (flags & 0x40) ? count * 256 : (flags & 0x20) ? count * 32 : count; }
  // Bits 0-6 of the result byte as a seven-bit two's-complement number.
  int resultLearn() const { return (result & 0x40) ? int(result & 0x7f) - 128 : int(result & 0x3f); }
  bool isBookMove() const { return hash != 0; }
  int alternatives() const { return candidates; }
  const BookLocation& location() const { return where; }
  // The move no longer counts as a book move; the rest is kept.
  void clear() { hash = 0; }
};
