// The remainder of a 32-bit number by a divisor fixed in advance, with two
// multiplications in place of a division (a 64-bit division costs some forty
// cycles, and the table takes a remainder at every node).
//
// With c = ceil(2^64 / d) = (2^64 + e) / d, where 0 <= e < d, and n = q d + r:
// c n / 2^64 = q + r / d + e n / (d 2^64).  For d <= 2^32 and n < 2^32 the
// last term is below 1 / d, so the low 64 bits of c n are (r 2^64 + e n) / d,
// and multiplying those by d gives r 2^64 + e n, whose top 64 bits are r
// because e n < 2^64.  The result is therefore exact for every 32-bit n.  A
// divisor above 2^32 leaves every 32-bit n as it is, which the divisor 2^32
// does as well; divisor 1 gives c = 2^64, which wraps to 0 and yields 0.
#pragma once

#include <cstdint>

class FastModulo {
 public:
  constexpr FastModulo() = default;
  // d > 0.
  explicit constexpr FastModulo(uint64_t d)
      : divisor(d < Limit ? d : Limit), multiplier(~uint64_t(0) / divisor + 1) {}

  // n mod the divisor given.
  uint64_t of(uint32_t n) const {
    const uint64_t fraction = multiplier * n;
    return uint64_t((unsigned __int128)fraction * divisor >> 64);
  }

 private:
  static constexpr uint64_t Limit = uint64_t(1) << 32;
  uint64_t divisor = 1;
  uint64_t multiplier = 0;
};
