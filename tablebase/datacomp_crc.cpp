/*
 * Computes the table-driven checksum used for file headers, one byte at a time. The table is a
 * function-local static built on first use, so concurrent first calls wait for a single build.
 */
#include "tablebase/datacomp_crc.h"

#include <array>

namespace {

std::array<uint32_t, 256> build_table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) {
      const bool out = c & 1;
      c >>= 1;
      // Index 255 shifts out eight ones, so its entry is 0.
      if (!out) c ^= 0xEDB88320u;
    }
    table[i] = c;
  }
  return table;
}

const std::array<uint32_t, 256>& crc_table() {
  static const std::array<uint32_t, 256> table = build_table();
  return table;
}

}  // namespace

void datacomp_init_crc_table() { (void)crc_table(); }

uint32_t datacomp_crc_table_entry(int i) { return crc_table()[size_t(i) & 0xFF]; }

uint32_t datacomp_crc(const uint8_t* bytes, size_t length) {
  const auto& table = crc_table();
  uint32_t crc = 0;
  for (size_t i = 0; i < length; ++i) crc = (crc >> 8) ^ table[(crc ^ bytes[i]) & 0xFF];
  return crc;
}
