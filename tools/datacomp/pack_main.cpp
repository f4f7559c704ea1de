// datacomp_pack IN OUT [options]: writes the file IN as a compressed
// tablebase file OUT.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/datacomp/pack.h"

namespace {

// Returns 2 so that a bad command line can be told from the 1 main returns for file and packing
// errors.
int usage() {
  std::fprintf(stderr,
               "usage: datacomp_pack IN OUT [--block-log2 B] [--distances d0,...,d23] [--store] [--literals]\n"
               "                            [--deep] [--stats]\n");
  return 2;
}

// Accepts the text only if all of it is a number in range. strtol clamps an overflowing number to
// the ends of long, so it fails the range test while low and high lie inside them. value is
// overwritten even when the result is false.
bool parse_number(const char* text, long low, long high, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value >= low && value <= high;
}

// The length of the list is not checked here. An empty piece, as in "1,,2" or after a trailing
// comma, fails in parse_number. On failure out keeps the numbers read so far, but main then stops
// with the usage text.
bool parse_distances(const std::string& text, std::vector<uint32_t>& out) {
  out.clear();
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    long d;
    // For the last piece comma is npos, and comma - start is still so large that substr stops at
    // the end of the text.
    if (!parse_number(text.substr(start, comma - start).c_str(), 1, 65535, d)) return false;
    out.push_back(uint32_t(d));
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

// Lists the numbers of the set bits, lowest first: 0x0A gives "1 3".
std::string bit_list(uint32_t mask) {
  std::string text;
  for (int i = 0; i < 32; ++i)
    if (mask >> i & 1) {
      if (!text.empty()) text += ' ';
      text += std::to_string(i);
    }
  return text.empty() ? "none" : text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  PackOptions options;
  bool show_stats = false;
  // An option whose value is missing or bad fails its own test, matches no later branch and ends
  // in usage(). The two options with a value step over it with an extra ++i.
  for (int i = 3; i < argc; ++i) {
    long value;
    if (std::strcmp(argv[i], "--block-log2") == 0 && i + 1 < argc && parse_number(argv[i + 1], 1, 16, value)) {
      options.blockLog2 = int(value);
      ++i;
    } else if (std::strcmp(argv[i], "--distances") == 0 && i + 1 < argc &&
               parse_distances(argv[i + 1], options.distances)) {
      ++i;
    } else if (std::strcmp(argv[i], "--store") == 0) {
      options.storeAll = true;
    } else if (std::strcmp(argv[i], "--literals") == 0) {
      options.literalsOnly = true;
    } else if (std::strcmp(argv[i], "--deep") == 0) {
      options.deepCode = true;
    } else if (std::strcmp(argv[i], "--stats") == 0) {
      show_stats = true;
    } else {
      return usage();
    }
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "datacomp_pack: cannot read %s\n", argv[1]);
    return 1;
  }
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PackStats stats;
  std::string error;
  const std::vector<uint8_t> packed = datacomp_pack(data, options, &stats, error);
  if (packed.empty()) {
    std::fprintf(stderr, "datacomp_pack: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  // OUT is opened, and so truncated, after packing has succeeded; a packing error leaves an
  // existing file as it was.
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
  // Closing flushes the buffer, and a failure there sets the stream's fail state, so the test has
  // to come afterwards.
  out.close();
  if (!out) {
    std::fprintf(stderr, "datacomp_pack: cannot write %s\n", argv[2]);
    return 1;
  }
  if (show_stats) {
    std::printf("blocks %d\nstored blocks %d\ndistances used %s\nlength codes used %s\nlongest code %d\n",
                stats.blocks, stats.storedBlocks, bit_list(stats.distancesUsed).c_str(),
                bit_list(stats.lengthCodesUsed).c_str(), stats.longestCode);
    std::printf("bytes %zu -> %zu\n", data.size(), packed.size());
  }
  return 0;
}
