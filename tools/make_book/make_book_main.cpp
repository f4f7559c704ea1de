// make_book [--pages P] [--slots S] [--page-size B] [--plies N]
//           [--lines FILE]... [--eco-lines FILE]... [--pgn FILE]... -o OUT
// Builds an opening book from PGN games and lines files, read in the order
// given; the same input always gives the same bytes.  An ECO lines file is a
// lines file whose lines each begin with their ECO code ("A00 b4 Nh6").
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "board/tables.h"
#include "tools/make_book/book_builder.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: make_book [--pages P] [--slots S] [--page-size B] [--plies N]"
               " [--lines FILE]... [--eco-lines FILE]... [--pgn FILE]... -o OUT\n");
  return 2;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "make_book: %s\n", message.c_str());
  return 1;
}

// strtoul takes a minus sign and wraps the number, so a leading one is refused here. An empty text
// leaves end at its start and 12x leaves it at the x, so both fail.
bool parse_count(const char* text, unsigned long max, unsigned long& value) {
  char* end = nullptr;
  value = std::strtoul(text, &end, 10);
  return end != text && *end == '\0' && text[0] != '-' && value <= max;
}

}  // namespace

int main(int argc, char** argv) {
  BookLayoutSettings layout;
  int plies = 30;
  std::string out;
  std::vector<std::pair<std::string, std::string>> inputs;  // (option, path)
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage();
    const char* value = argv[++i];
    unsigned long n = 0;
    if (arg == "--pages" || arg == "--slots" || arg == "--page-size" || arg == "--plies") {
      if (!parse_count(value, 0xFFFFFFFFul, n)) return fail("bad number for " + arg + ": " + value);
      if (arg == "--pages") layout.pages = uint32_t(n);
      else if (arg == "--slots") layout.slots = uint32_t(n);
      else if (arg == "--page-size") layout.pageSize = uint32_t(n);
      else plies = int(std::min(n, 1000000ul));
    } else if (arg == "--lines" || arg == "--eco-lines" || arg == "--pgn") {
      inputs.emplace_back(arg, value);
    } else if (arg == "-o") {
      out = value;
    } else {
      return usage();
    }
  }
  if (out.empty()) return usage();

  init_square_masks();
  init_attack_tables();
  init_bitboard_tables();

  BookBuilder builder;
  std::string error;
  for (const auto& [kind, path] : inputs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open " + path);
    const bool ok = kind == "--pgn" ? builder.readPgn(in, path, plies, error)
                                    : builder.readLines(in, path, error, kind == "--eco-lines");
    if (!ok) return fail(error);
  }
  std::vector<uint8_t> bytes;
  if (!builder.build(layout, bytes, error)) return fail(error);
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  file.close();
  if (!file) return fail("cannot write " + out);
  std::printf("%zu positions, %zu bytes\n", builder.positionCount(), bytes.size());
  return 0;
}
