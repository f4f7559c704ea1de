/*
 * Generates the same bytes for a given size on every run, packs them in memory and sends the
 * result through a temporary file, so the timed loop covers reading each block as well as decoding
 * it. The file, its block information and the decoder are set up in that order before any block is
 * read. A bad size returns 2, a failure to pack, read back or decode returns 1.
 */
#include "bench/datacomp_bench.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "tablebase/datacomp_decoder.h"
#include "tablebase/datacomp_file.h"
#include "tools/datacomp/pack.h"

namespace {

// Squares run eight to a row, so % 8 gives the column and / 8 the row: 0 and 63 are 7 apart.
int chebyshev(int a, int b) { return std::max(std::abs(a % 8 - b % 8), std::abs(a / 8 - b / 8)); }

// Values laid out as a four-man table would be: one byte per placement of
// four men on 64 squares, broken (0xFF) where two share a square, else a
// draw or a distance to mate that depends on how near the men stand.
std::vector<uint8_t> tablebase_like(size_t size) {
  std::vector<uint8_t> data(size);
  for (size_t i = 0; i < size; ++i) {
    // Reads i as four base-64 digits, one square per man: 16 MB (64^4 bytes) covers each placement
    // once, and larger sizes repeat the pattern.
    const int a = int(i % 64), b = int(i / 64 % 64), c = int(i / 4096 % 64), d = int(i / 262144 % 64);
    if (a == b || a == c || b == c || d == a || d == b || d == c) {
      data[i] = 0xFF;
      continue;
    }
    const int near = chebyshev(a, b) + chebyshev(c, d);
    // near is 4 to 14 past the draw case, so these values stay within 12 to 44, clear of 0 and
    // 0xFF; near 14 with a and c 7 apart gives 42 + 1 = 43.
    data[i] = near < 4 ? 0 : uint8_t(near * 3 + chebyshev(a, c) % 3);
  }
  return data;
}

}  // namespace

int datacomp_bench(int argc, char** argv) {
  const long megabytes = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 16;
  if (megabytes < 1 || megabytes > 1024) {
    std::fprintf(stderr, "usage: tavrin_bench datacomp [megabytes, 1 to 1024]\n");
    return 2;
  }
  const std::vector<uint8_t> data = tablebase_like(size_t(megabytes) << 20);
  std::string error;
  PackStats stats;
  const std::vector<uint8_t> packed = datacomp_pack(data, PackOptions(), &stats, error);
  if (packed.empty()) {
    std::fprintf(stderr, "tavrin_bench: %s\n", error.c_str());
    return 1;
  }
  const std::string path = (std::filesystem::temp_directory_path() / "tavrin_bench_datacomp.emd").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is opened for reading below.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(packed.data()),
                                              std::streamsize(packed.size()));
  File file;
  std::unique_ptr<DatacompFileInfo> info;
  std::unique_ptr<DatacompDecoder> decoder;
  std::vector<uint8_t> output(8192);
  if (!file.open(path, File::Mode::ReadOnly) || datacomp_open(info, file) ||
      datacomp_alloc_decoder(&decoder, 8192) || datacomp_init_decoder(decoder.get(), 8192, output.data())) {
    std::fprintf(stderr, "tavrin_bench: cannot read back %s\n", path.c_str());
    return 1;
  }
  std::printf("%zu bytes in %d blocks of 8192 (%d stored) -> %zu bytes: ratio %.2f (%.1f%%), longest code %d\n",
              data.size(), stats.blocks, stats.storedBlocks, packed.size(), double(data.size()) / packed.size(),
              100.0 * packed.size() / data.size(), stats.longestCode);

  const int passes = 5;
  double best = 1e30;
  unsigned long long checksum = 0;
  for (int pass = 0; pass < passes; ++pass) {
    const auto started = std::chrono::steady_clock::now();
    for (int block = 0; block < info->blockCount; ++block) {
      if (datacomp_read_block(decoder.get(), info.get(), file, block) ||
          datacomp_decode_block(decoder.get(), info.get(), decoder->blockSize)) {
        std::fprintf(stderr, "tavrin_bench: block %d does not decode\n", block);
        return 1;
      }
      // Takes one byte of each decoded block, at an offset that moves with the block number and
      // wraps at resultSize.
      checksum += decoder->result[block % decoder->resultSize];
    }
    // Keeps the fastest pass, so that one slowed by other work on the machine does not count.
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  }
  std::filesystem::remove(path);
  std::printf("read and decode: %.0f MB/s of decoded data (best of %d passes, checksum %llu)\n",
              double(data.size()) / (1 << 20) / best, passes, checksum);
  return 0;
}
