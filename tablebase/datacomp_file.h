// The header of a compressed tablebase file and what the block decoder needs
// of it.  The file starts with a 64-byte banner, the header size H, the block
// size's log2, the number of match distances (24), the block count n and a
// fixed word, then per block the CRCs of its decoded and compressed bytes,
// two bit streams (block sizes and distances; code lengths) and the CRC of
// the header.  Numbers are big-endian; the blocks follow from offset H.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class File;

// The 64 bytes every compressed file of ours begins with.
extern const char datacomp_banner[65];

constexpr int DatacompBannerSize = 64;
constexpr int DatacompFixedHeaderSize = 80;
constexpr int DatacompMinHeaderSize = 84;
constexpr int DatacompDistanceCount = 24;
constexpr int DatacompMaxBlockLog2 = 16;
constexpr uint32_t DatacompFixedWord = 0x004001F5u;
constexpr int DatacompAlphabetSize = 1024;
constexpr int DatacompFirstBits = 13;

struct DatacompFileInfo {
  std::vector<int16_t> decodeTable;          // the main code, 2^13 + 2 * 1024 entries
  uint32_t distances[DatacompDistanceCount];  // match distances d0 to d23
  std::vector<int32_t> offsets;               // n + 1: block i spans offsets[i] to offsets[i + 1]
  int blockSize = 0;
  int blockLog2 = 0;
  int lastBlockSize = 0;                      // decoded size of the last block
  int blockCount = 0;
};

// Reads and checks the header of an open file.  On success (0) info holds
// the new information; on failure (an error code) it holds none.
int datacomp_open(std::unique_ptr<DatacompFileInfo>& info, const File& file);
