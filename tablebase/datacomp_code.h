// The canonical Huffman codes of compressed tablebase files: reading a list
// of code lengths from the header's bit stream and building the table that
// decodes a code.
#pragma once

#include <cstdint>

// A most-significant-bit-first reader over a bounded byte range.  Bits
// beyond the range read as 0 when peeked, and taking them fails, so a damaged
// header can never make the reader leave its bytes.
class DatacompBitReader {
public:
  DatacompBitReader(const uint8_t* bytes, uint64_t begin_byte, uint64_t end_byte)
      : bytes_(bytes), position_(begin_byte * 8), limit_(end_byte * 8) {}

  // The next n (0 to 32) bits without taking them.
  uint32_t peek(int n) const;
  // Takes n (0 to 32) bits; false when they pass the end of the range.
  bool read(int n, uint32_t& value);
  bool skip(int n);
  // The byte holding the next bit, rounded up to a whole byte.
  uint64_t nextByte() const { return (position_ + 7) / 8; }

private:
  const uint8_t* bytes_;
  uint64_t position_;
  uint64_t limit_;
};

// A decode table holds 2^F first-level entries and room for 2m tree entries.
constexpr int datacomp_table_size(int m, int first_bits) { return (1 << first_bits) + 2 * m; }

// Reads m code lengths (m at most 1024).  0 or an error code.
int datacomp_read_code_lengths(DatacompBitReader& reader, uint8_t* lengths, int m);

// Checks the m lengths as a canonical code and fills the table, which has
// room for datacomp_table_size(m, first_bits) entries.  0 or an error code.
int datacomp_build_decode_table(int16_t* table, const uint8_t* lengths, int m, int first_bits);

// Decodes one symbol of a code built above; -1 when the bits run out.
int datacomp_read_symbol(DatacompBitReader& reader, const int16_t* table, int first_bits);
