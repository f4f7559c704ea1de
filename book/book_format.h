// The layout of book.bin, shared by the engine's reader and the book builder.
//
// The file is a row of pages of one size.  Every page starts with 12 reserved
// bytes (in page 0 the header stands there), then a table of 16-bit slots,
// each the index of the first entry of its chain or 0xFFFF, then 17-byte
// entries.  All fields are little-endian and unaligned, so records are
// encoded and decoded byte by byte, never through a struct overlay.
#pragma once

#include <cstdint>
#include <cstring>

inline constexpr uint8_t BookVersion = 10;
inline constexpr uint32_t BookHeaderSize = 10;
inline constexpr uint32_t BookPageReserved = 12;
inline constexpr uint32_t BookEntrySize = 17;
inline constexpr uint16_t NoBookEntry = 0xFFFF;

// Flag bits of an entry.
inline constexpr uint8_t BookRecommendationMask = 0x1F;
inline constexpr uint8_t BookCountTimes32 = 0x20;
inline constexpr uint8_t BookCountTimes256 = 0x40;
inline constexpr uint8_t BookChainEnd = 0x80;
// Bit 7 of the result byte belongs to the book tool.
inline constexpr uint8_t BookResultToolBit = 0x80;

struct BookHeader {
  uint8_t version = BookVersion;
  uint8_t pageCount = 1;
  uint32_t pageSize = 0;
  uint32_t slots = 1;
};

struct BookEntry {
  uint64_t hash = 0;
  uint8_t count = 0;
  uint8_t moveIndex = 0;
  uint8_t flags = 0;
  int8_t learned = 0;
  float scoreLearn = 0.0f;
  uint8_t resultByte = 0;
};

template <typename T>
inline T load_le(const uint8_t* p) {
  T v = 0;
  for (unsigned i = 0; i < sizeof(T); ++i) v = T(v | T(T(p[i]) << (8 * i)));
  return v;
}

template <typename T>
inline void store_le(uint8_t* p, T v) {
  for (unsigned i = 0; i < sizeof(T); ++i) p[i] = uint8_t(uint64_t(v) >> (8 * i));
}

inline float load_le_float(const uint8_t* p) {
  const uint32_t bits = load_le<uint32_t>(p);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

inline void store_le_float(uint8_t* p, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  store_le<uint32_t>(p, bits);
}

inline BookHeader decode_book_header(const uint8_t* p) {
  BookHeader h;
  h.version = p[0];
  h.pageCount = p[1];
  h.pageSize = load_le<uint32_t>(p + 2);
  h.slots = load_le<uint32_t>(p + 6);
  return h;
}

inline void encode_book_header(const BookHeader& h, uint8_t* p) {
  p[0] = h.version;
  p[1] = h.pageCount;
  store_le<uint32_t>(p + 2, h.pageSize);
  store_le<uint32_t>(p + 6, h.slots);
}

// Offsets of the fields inside an entry.
inline constexpr unsigned BookScoreLearnOffset = 12;
inline constexpr unsigned BookResultOffset = 16;

inline BookEntry decode_book_entry(const uint8_t* p) {
  BookEntry e;
  e.hash = load_le<uint64_t>(p);
  e.count = p[8];
  e.moveIndex = p[9];
  e.flags = p[10];
  e.learned = int8_t(p[11]);
  e.scoreLearn = load_le_float(p + BookScoreLearnOffset);
  e.resultByte = p[BookResultOffset];
  return e;
}

inline void encode_book_entry(const BookEntry& e, uint8_t* p) {
  store_le<uint64_t>(p, e.hash);
  p[8] = e.count;
  p[9] = e.moveIndex;
  p[10] = e.flags;
  p[11] = uint8_t(e.learned);
  store_le_float(p + BookScoreLearnOffset, e.scoreLearn);
  p[BookResultOffset] = e.resultByte;
}

// Where a position's chain lives.
inline uint32_t book_page_of(uint64_t hash, uint32_t pageCount) { return uint32_t(hash % pageCount); }
inline uint32_t book_slot_of(uint64_t hash, uint32_t slots) { return uint32_t((hash >> 32) % slots); }

// Page offset of the first entry, and the room a page of n entries needs.
inline uint64_t book_entries_offset(uint32_t slots) { return BookPageReserved + 2ull * slots; }
inline uint64_t book_page_bytes(uint32_t slots, uint64_t entries) {
  return book_entries_offset(slots) + BookEntrySize * entries;
}
