// A set of squares, bit i standing for Square i (a8 = 0 ... h1 = 63).
#pragma once

#include <bit>
#include <cstdint>

#include "board/types.h"

struct Bitboard {
  uint64_t data = 0;

  constexpr Bitboard() = default;
  constexpr explicit Bitboard(uint64_t bits) : data(bits) {}
  // From the two 32-bit halves; the low half holds squares 0-31 (rank 8 to rank 5).
  constexpr Bitboard(uint32_t low, uint32_t high) : data(uint64_t(high) << 32 | low) {}

  static constexpr Bitboard of(Square s) { return Bitboard(uint64_t(1) << s); }

  constexpr Bitboard operator|(Bitboard b) const { return Bitboard(data | b.data); }
  constexpr Bitboard operator&(Bitboard b) const { return Bitboard(data & b.data); }
  constexpr Bitboard operator^(Bitboard b) const { return Bitboard(data ^ b.data); }
  constexpr Bitboard operator~() const { return Bitboard(~data); }
  constexpr Bitboard operator<<(int n) const { return Bitboard(data << n); }
  constexpr Bitboard operator>>(int n) const { return Bitboard(data >> n); }
  constexpr Bitboard& operator|=(Bitboard b) { data |= b.data; return *this; }
  constexpr Bitboard& operator&=(Bitboard b) { data &= b.data; return *this; }
  constexpr Bitboard& operator^=(Bitboard b) { data ^= b.data; return *this; }
  friend constexpr bool operator==(Bitboard a, Bitboard b) = default;

  constexpr bool isZero() const { return data == 0; }
  constexpr bool intersects(Bitboard b) const { return (data & b.data) != 0; }
  constexpr bool isSet(Square s) const { return (data >> s) & 1; }
  constexpr void set(Square s) { data |= uint64_t(1) << s; }
  constexpr void clear(Square s) { data &= ~(uint64_t(1) << s); }

  constexpr int bitCount() const { return std::popcount(data); }
  // Lowest square of a non-empty set; loops over a set visit squares in
  // ascending order (the a8 side first).
  constexpr Square firstSquare() const { return std::countr_zero(data); }
  // Highest square of a non-empty set (the h1 side).
  constexpr Square lastSquare() const { return 63 - std::countl_zero(data); }
  // Removes the lowest square from a non-empty set and returns it.
  constexpr Square popFirst() {
    Square s = std::countr_zero(data);
    data &= data - 1;
    return s;
  }
  // The byte of the set that holds row or rotated line k.
  constexpr unsigned byte(int k) const { return unsigned(data >> (8 * k)) & 0xff; }
};
