// The packer's bit writer: fields go out most significant bit first, and a
// byte is filled from its bit 7 down.
#pragma once

#include <cstdint>
#include <vector>

class PackBitWriter {
public:
  // Appends the low n bits (0 to 32) of value.
  void put(uint32_t value, int n) {
    for (int i = n - 1; i >= 0; --i) {
      if (used_ == 0) bytes_.push_back(0);
      if ((value >> i) & 1) bytes_.back() |= uint8_t(0x80 >> used_);
      used_ = (used_ + 1) & 7;
    }
    bit_count_ += uint64_t(n);
  }
  uint64_t bitCount() const { return bit_count_; }
  // The bytes written, the last one padded with zero bits.
  const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
  std::vector<uint8_t> bytes_;
  int used_ = 0;  // bits used in the last byte
  uint64_t bit_count_ = 0;
};
