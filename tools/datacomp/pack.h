// Writes data as a compressed tablebase file: blocks of 2^B bytes, each
// parsed greedily into literals and matches at 24 fixed distances and coded
// with one canonical Huffman code for the whole file.  A block whose code
// would not be shorter than the block itself is stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The banner our files begin with.
extern const char pack_banner[65];

struct PackOptions {
  int blockLog2 = 13;
  std::vector<uint32_t> distances;  // 24 of them; empty: the default list
  bool storeAll = false;
  bool literalsOnly = false;
  bool deepCode = false;            // a code with words longer than 13 bits
};

struct PackStats {
  int blocks = 0;
  int storedBlocks = 0;
  uint32_t distancesUsed = 0;    // bit i: distance number i appears
  uint32_t lengthCodesUsed = 0;  // bit L: length code L appears
  int longestCode = 0;           // longest word of the main code
};

// The default distances for a block size: short ones for runs and byte
// patterns, then multiples of board-sized strides.
std::vector<uint32_t> pack_default_distances(int block_log2);

// The whole file, or an empty vector with the reason in error.
std::vector<uint8_t> datacomp_pack(const std::vector<uint8_t>& data, const PackOptions& options, PackStats* stats,
                                   std::string& error);
