/*
 * Opens a compressed file by validating its header and deriving the block offsets, match distances
 * and decode table from it. The fixed part is tested first, then its sizes against the file, then
 * the checksum over the header; only after that are the bit streams parsed. The result is handed
 * over as the last step, so a failure leaves the caller with an empty pointer.
 */
#include "tablebase/datacomp_file.h"

#include <cstring>
#include <new>

#include "platform/file.h"
#include "tablebase/datacomp_code.h"
#include "tablebase/datacomp_crc.h"
#include "tablebase/datacomp_error.h"

const char datacomp_banner[65] =
    "DATACOMP Tavrin block-compressed data                         \r\n";
static_assert(sizeof(datacomp_banner) == DatacompBannerSize + 1);

namespace {

// Offsets are kept as int32_t, so they have to stay below 2^31.
constexpr uint64_t OffsetLimit = uint64_t(1) << 31;

uint32_t big_endian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Block sizes, distances and the main code, read from the whole header.
int read_header_streams(DatacompFileInfo& info, const std::vector<uint8_t>& header, uint32_t n) {
  const int log2 = info.blockLog2;
  const uint64_t crc_at = header.size() - 4;
  // Starts after the fixed part and 8 bytes per block, and stops before the header's own checksum.
  DatacompBitReader fields(header.data(), DatacompFixedHeaderSize + 8 * uint64_t(n), crc_at);

  uint64_t offset = header.size();
  info.offsets[0] = int32_t(offset);
  // The n compressed sizes are followed by one more field, the decoded size of the last block,
  // which does not move the offset.
  for (uint32_t i = 0; i <= n; ++i) {
    uint32_t size;
    if (!fields.read(log2, size)) return datacomp_error(CheckHeaderStream, DatacompBadData);
    // A full block's size does not fit in log2 bits and is written as 0: with log2 13, 0 means
    // 8192.
    if (size == 0) size = uint32_t(1) << log2;
    if (i == n) {
      info.lastBlockSize = int(size);
      break;
    }
    offset += size;
    if (offset >= OffsetLimit) return datacomp_error(CheckOffsetRange, DatacompBadData);
    info.offsets[i + 1] = int32_t(offset);
  }
  for (uint32_t& d : info.distances)
    if (!fields.read(log2, d)) return datacomp_error(CheckHeaderStream, DatacompBadData);

  // The code lengths start on a byte boundary. With n = 2 and log2 = 13, the 27 fields take 351
  // bits, or 44 bytes, so this stream begins at 80 + 16 + 44 = 140.
  DatacompBitReader code(header.data(), fields.nextByte(), crc_at);
  uint8_t lengths[DatacompAlphabetSize];
  if (int error = datacomp_read_code_lengths(code, lengths, DatacompAlphabetSize)) return error;
  return datacomp_build_decode_table(info.decodeTable.data(), lengths, DatacompAlphabetSize, DatacompFirstBits);
}

}  // namespace

int datacomp_open(std::unique_ptr<DatacompFileInfo>& result, const File& file) {
  result.reset();
  datacomp_init_crc_table();

  uint8_t fixed[DatacompFixedHeaderSize];
  if (file.readAt(fixed, sizeof fixed, 0) != int64_t(sizeof fixed))
    return datacomp_error(CheckShortHeader, DatacompReadError);
  if (std::memcmp(fixed, datacomp_banner, DatacompBannerSize) != 0)
    return datacomp_error(CheckBanner, DatacompReadError);
  const uint32_t header_size = big_endian32(fixed + 64);
  const int log2 = fixed[70];
  const uint32_t n = big_endian32(fixed + 72);
  // Has to come before log2 serves as a shift count and field width.
  if (log2 > DatacompMaxBlockLog2) return datacomp_error(CheckBlockLog2, DatacompBadData);
  if (header_size < DatacompMinHeaderSize) return datacomp_error(CheckHeaderSize, DatacompBadData);
  if (fixed[71] != DatacompDistanceCount) return datacomp_error(CheckDistanceCount, DatacompBadData);
  if (big_endian32(fixed + 76) != DatacompFixedWord) return datacomp_error(CheckFixedWord, DatacompBadData);
  if (n == 0) return datacomp_error(CheckBlockCount, DatacompBadData);

  // Everything the header claims is checked against the file before any of
  // it is allocated or read.
  const int64_t file_size = file.size();
  if (file_size < 0 || uint64_t(header_size) > uint64_t(file_size))
    return datacomp_error(CheckHeaderBeyondFile, DatacompReadError);
  // Computed in 64 bits, since a damaged n could overflow 32. The total is a lower bound: the code
  // lengths have no known size yet and are held in by their reader's limit. With the header below
  // 2^31 bytes, passing also keeps n under 2^28, so the later conversion to int holds.
  const uint64_t fields_bits = (uint64_t(n) + 1 + DatacompDistanceCount) * uint64_t(log2);
  const uint64_t needed = DatacompFixedHeaderSize + 8 * uint64_t(n) + (fields_bits + 7) / 8 + 4;
  if (needed > header_size || header_size >= OffsetLimit) return datacomp_error(CheckHeaderLayout, DatacompBadData);

  std::vector<uint8_t> header;
  auto info = std::unique_ptr<DatacompFileInfo>(new (std::nothrow) DatacompFileInfo);
  if (!info) return datacomp_error(CheckInfoAlloc, DatacompOutOfMemory);
  try {
    header.resize(header_size);
    info->decodeTable.resize(datacomp_table_size(DatacompAlphabetSize, DatacompFirstBits));
    info->offsets.resize(size_t(n) + 1);
  } catch (const std::bad_alloc&) {
    return datacomp_error(CheckHeaderAlloc, DatacompOutOfMemory);
  }
  std::memcpy(header.data(), fixed, sizeof fixed);
  const size_t rest = header_size - DatacompFixedHeaderSize;
  if (file.readAt(header.data() + DatacompFixedHeaderSize, rest, DatacompFixedHeaderSize) != int64_t(rest))
    return datacomp_error(CheckHeaderRead, DatacompReadError);
  if (datacomp_crc(header.data(), header_size - 4) != big_endian32(header.data() + header_size - 4))
    return datacomp_error(CheckHeaderCrc, DatacompBadData);

  info->blockLog2 = log2;
  info->blockSize = 1 << log2;
  info->blockCount = int(n);
  if (int error = read_header_streams(*info, header, n)) return error;
  result = std::move(info);
  return 0;
}
