/*
 * Turns a header's packed list of code lengths into a decode table and decodes symbols through it.
 * Lists of up to 128 lengths use a direct form; longer ones use a two-level form that is itself
 * decoded with two small tables built here. The builder accepts only complete codes, the
 * one-symbol code and the empty code, so a lookup never meets an unclaimed entry. A table must be
 * read with the same first_bits it was built with.
 */
#include "tablebase/datacomp_code.h"

#include <algorithm>
#include <limits>

#include "tablebase/datacomp_error.h"

namespace {

constexpr int MaxCodeLength = 31;
// Marks an entry no code has claimed. Tree links are negated indexes into at most 8192 + 2048 =
// 10240 entries, so none can equal it.
constexpr int16_t Unset = std::numeric_limits<int16_t>::min();
constexpr int ValueAlphabet = 64;   // the two-level form's value and count codes
constexpr int SmallListSize = 128;  // lists up to this size use the direct form
constexpr int SmallFirstBits = 8;

}  // namespace

uint32_t DatacompBitReader::peek(int n) const {
  uint32_t value = 0;
  for (int i = 0; i < n; ++i) {
    const uint64_t p = position_ + uint64_t(i);
    const uint32_t bit = p < limit_ ? (bytes_[p >> 3] >> (7 - (p & 7))) & 1 : 0;
    value = (value << 1) | bit;
  }
  return value;
}

bool DatacompBitReader::read(int n, uint32_t& value) {
  if (position_ + uint64_t(n) > limit_) return false;
  value = peek(n);
  position_ += uint64_t(n);
  return true;
}

bool DatacompBitReader::skip(int n) {
  uint32_t ignored;
  return read(n, ignored);
}

int datacomp_read_symbol(DatacompBitReader& reader, const int16_t* table, int first_bits) {
  // The peek may run into the zero padding, so only taking the code's real length shows whether
  // its bits exist. A direct entry is symbol * 32 + length: 163 gives symbol 5 and takes 3 bits.
  int entry = table[reader.peek(first_bits)];
  if (entry >= 0) return reader.skip(entry & 31) ? entry >> 5 : -1;
  if (!reader.skip(first_bits)) return -1;
  while (entry < 0) {
    uint32_t bit;
    if (!reader.read(1, bit)) return -1;
    // A negative entry is the negated index of a pair and the bit picks one of the two. A leaf
    // holds the plain symbol, without a length.
    entry = table[-entry + int(bit)];
  }
  return entry;
}

int datacomp_build_decode_table(int16_t* table, const uint8_t* lengths, int m, int first_bits) {
  if (m < 1 || m > 1024 || first_bits < 1 || first_bits > 13)
    return datacomp_error(CheckDecoderArgument, DatacompBadArgument);
  const int first_size = 1 << first_bits;
  const int size = datacomp_table_size(m, first_bits);

  int used = 0, single = 0;
  uint64_t space = 0;  // sum of 2^(31 - length) over the used symbols
  int count[MaxCodeLength + 1] = {};
  for (int s = 0; s < m; ++s) {
    const int l = lengths[s];
    if (l > MaxCodeLength) return datacomp_error(CheckLengthTooLong, DatacompBadData);
    if (l == 0) continue;
    ++used;
    single = s;
    ++count[l];
    space += uint64_t(1) << (MaxCodeLength - l);
  }
  // An empty code is accepted: a lookup gives symbol 0 and takes no bits.
  if (used == 0) {
    std::fill(table, table + first_size, int16_t(0));
    return 0;
  }
  // A lone code of length 1 fills half the code space, so it is handled before the completeness
  // test. Its entries carry length 0, so decoding it takes no bits.
  if (used == 1) {
    if (lengths[single] != 1) return datacomp_error(CheckSingleCodeLength, DatacompBadData);
    std::fill(table, table + first_size, int16_t(single * 32));
    return 0;
  }
  // Lengths 1, 2, 2 add up to 2^30 + 2^29 + 2^29 = 2^31 and pass. A smaller sum leaves bit
  // patterns without a symbol; a larger one makes codes collide.
  if (space != uint64_t(1) << MaxCodeLength) return datacomp_error(CheckCodeIncomplete, DatacompBadData);

  // Canonical assignment: shorter codes first, symbols in order within a length.
  uint32_t next_code[MaxCodeLength + 2] = {};
  uint32_t code = 0;
  for (int l = 1; l <= MaxCodeLength; ++l) {
    // For lengths 1, 2, 2 the first codes are 0 and 2, which gives the codes 0, 10 and 11.
    code = (code + uint32_t(count[l - 1])) << 1;
    next_code[l] = code;
  }
  std::fill(table, table + size, Unset);
  int next_pair = first_size;
  for (int s = 0; s < m; ++s) {
    const int l = lengths[s];
    if (l == 0) continue;
    const uint32_t c = next_code[l]++;
    if (l <= first_bits) {
      // Every index that starts with the code gets its entry. With first_bits 8, code 10 of length
      // 2 fills 128 to 191.
      const uint32_t start = c << (first_bits - l);
      std::fill(table + start, table + start + (uint32_t(1) << (first_bits - l)), int16_t(s * 32 + l));
      continue;
    }
    int index = int(c >> (l - first_bits));
    for (int bit = l - first_bits - 1; bit >= 0; --bit) {
      if (table[index] == Unset) {
        if (next_pair + 2 > size) return datacomp_error(CheckTableOverflow, DatacompBadData);
        table[index] = int16_t(-next_pair);
        next_pair += 2;
      } else if (table[index] >= 0) {
        return datacomp_error(CheckTableOverflow, DatacompBadData);
      }
      index = -table[index] + int((c >> bit) & 1);
    }
    if (table[index] != Unset) return datacomp_error(CheckTableOverflow, DatacompBadData);
    table[index] = int16_t(s);
  }
  return 0;
}

namespace {

int read_direct_lengths(DatacompBitReader& reader, uint8_t* lengths, int m) {
  uint32_t width;
  if (!reader.read(5, width)) return datacomp_error(CheckHeaderStream, DatacompBadData);
  int set = 0;
  while (set < m) {
    uint32_t value;
    if (!reader.read(int(width), value)) return datacomp_error(CheckHeaderStream, DatacompBadData);
    const uint32_t length = value & 0xFF;
    if (length > MaxCodeLength) return datacomp_error(CheckLengthTooLong, DatacompBadData);
    if (length != 0) {
      lengths[set++] = uint8_t(length);
      continue;
    }
    uint32_t more;
    if (!reader.read(4, more)) return datacomp_error(CheckHeaderStream, DatacompBadData);
    // A zero length is followed by 4 bits that give a run of 1 to 16 zeros.
    const int run = int(more) + 1;
    if (run > m - set) return datacomp_error(CheckLengthRun, DatacompBadData);
    std::fill(lengths + set, lengths + set + run, uint8_t(0));
    set += run;
  }
  return 0;
}

int read_two_level_lengths(DatacompBitReader& reader, uint8_t* lengths, int m) {
  // The first 64 lengths describe the value code, the last 64 the count code. Asking for 128
  // lengths selects the direct form, so the nested call cannot recurse further.
  uint8_t small[SmallListSize];
  if (int error = datacomp_read_code_lengths(reader, small, SmallListSize)) return error;
  int16_t value_table[datacomp_table_size(ValueAlphabet, SmallFirstBits)];
  int16_t count_table[datacomp_table_size(ValueAlphabet, SmallFirstBits)];
  if (datacomp_build_decode_table(value_table, small, ValueAlphabet, SmallFirstBits))
    return datacomp_error(CheckValueTable, DatacompBadData);
  if (datacomp_build_decode_table(count_table, small + ValueAlphabet, ValueAlphabet, SmallFirstBits))
    return datacomp_error(CheckCountTable, DatacompBadData);

  int set = 0;
  while (set < m) {
    const int a = datacomp_read_symbol(reader, value_table, SmallFirstBits);
    if (a < 0) return datacomp_error(CheckHeaderStream, DatacompBadData);
    if (a < 32) {
      lengths[set++] = uint8_t(a);
      continue;
    }
    // Values 32 to 63 repeat the length value - 32.
    const int c = datacomp_read_symbol(reader, count_table, SmallFirstBits);
    if (c < 0) return datacomp_error(CheckHeaderStream, DatacompBadData);
    uint64_t run = uint64_t(c) + 2;
    // Counts 0 to 31 mean runs of 2 to 33. Above that, k extra bits continue without a gap: 32
    // gives 34, 33 gives 35 or 36, 34 gives 37 to 40. With k up to 31 the sum can pass 32 bits,
    // hence the 64-bit run.
    if (c >= 32) {
      const int k = c - 32;
      uint32_t extra;
      if (!reader.read(k, extra)) return datacomp_error(CheckHeaderStream, DatacompBadData);
      run = (uint64_t(1) << k) + 33 + extra;
    }
    if (run > uint64_t(m - set)) return datacomp_error(CheckLengthRun, DatacompBadData);
    std::fill(lengths + set, lengths + set + run, uint8_t(a - 32));
    set += int(run);
  }
  return 0;
}

}  // namespace

int datacomp_read_code_lengths(DatacompBitReader& reader, uint8_t* lengths, int m) {
  if (m < 1 || m > 1024) return datacomp_error(CheckDecoderArgument, DatacompBadArgument);
  uint32_t all_unused;
  if (!reader.read(1, all_unused)) return datacomp_error(CheckHeaderStream, DatacompBadData);
  if (all_unused) {
    std::fill(lengths, lengths + m, uint8_t(0));
    return 0;
  }
  return m <= SmallListSize ? read_direct_lengths(reader, lengths, m) : read_two_level_lengths(reader, lengths, m);
}
