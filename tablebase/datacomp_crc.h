// The checksum of compressed tablebase files.  It is a reflected 32-bit CRC
// with the polynomial 0xEDB88320, but the polynomial is applied when the bit
// shifted out is 0, the register starts at 0 and there is no final
// inversion, so it differs from the common CRC-32 and must stay that way:
// the files carry this value.
#pragma once

#include <cstddef>
#include <cstdint>

// Builds the byte table once; safe to call from any thread.
void datacomp_init_crc_table();

// Entry i of the byte table (built on first use).
uint32_t datacomp_crc_table_entry(int i);

uint32_t datacomp_crc(const uint8_t* bytes, size_t length);
