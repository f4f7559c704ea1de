// Books built by make_book from a real opening collection, read back: every
// (position, move) of the input is found in its chain with its count, and
// listed; bookcheck.py accepts the layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "book/book_file.h"
#include "tests/book/book_test_util.h"

namespace {

const char* const EcoPgn = "/usr/share/pgn-extract/eco.pgn";

int run(const std::string& command) { return std::system(command.c_str()); }

// Occurrences as the book stores them: the count rounded down to its scale.
int stored_count(long n) {
  if (n > 8160) return int(std::min(n / 256, 255L)) * 256;
  if (n > 255) return int(n / 32) * 32;
  return int(n);
}

struct Seen {
  Board board;
  std::map<int, long> occurrences;  // by place in the book order
};

void check_round_trip(const std::string& flags) {
  const std::string book = test_temp_path("book.bin");
  ASSERT_EQ(run(std::string(TAVRIN_BINARY_DIR) + "/make_book --plies 40 " + flags + " --pgn " + EcoPgn +
                " -o " + book + " >/dev/null"),
            0);
  ASSERT_EQ(run("python3 " + std::string(TAVRIN_SOURCE_DIR) + "/tests/book/bookcheck.py " + book), 0);

  std::map<uint64_t, Seen> seen;
  std::ifstream in(EcoPgn);
  std::string error;
  ASSERT_TRUE(for_each_pgn_ply(in, "eco.pgn", 40, [&](const Board& board, Move move) {
    auto it = seen.find(board.hashCode());
    if (it == seen.end()) it = seen.emplace(board.hashCode(), Seen{board, {}}).first;
    const std::vector<std::string> order = book_order(board);
    const int index = int(std::find(order.begin(), order.end(), san_of(board, move)) - order.begin());
    ++it->second.occurrences[index];
  }, error)) << error;

  testing::internal::CaptureStdout();
  BookFile file(book, [] { return 0; });
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(file.isOpen());
  const std::vector<uint8_t> bytes = file_bytes(book);
  for (auto& [hash, s] : seen) {
    // The chain from the reader's slot, decoded from the bytes on their own.
    std::map<int, int> found;
    const BookLocation at = file.locateHash(hash);
    for (uint32_t index = at.index; index != NoBookEntry; ++index) {
      const BookEntry e = decode_book_entry(bytes.data() + uint64_t(at.page) * file.header().pageSize +
                                            book_entries_offset(file.header().slots) + 17 * index);
      BookInfo info;
      info.count = e.count;
      info.flags = e.flags;
      if (e.hash == hash) found[e.moveIndex] = info.scaledCount();
      if (e.flags & BookChainEnd) break;
    }
    ASSERT_EQ(found.size(), s.occurrences.size()) << std::hex << hash;
    Move moves[BookFile::MaxListed];
    int weights[BookFile::MaxListed];
    const int listed = file.listMoves(s.board, moves, weights, BookFile::MaxListed);
    const std::vector<std::string> order = book_order(s.board);
    long total = 0;
    for (auto [index, n] : s.occurrences) total += stored_count(n);
    for (auto [index, n] : s.occurrences) {
      EXPECT_EQ(found[index], stored_count(n)) << order[index];
      // Listed unless its share of the position's games rounds to 0 %.
      bool inList = false;
      for (int i = 0; i < listed; ++i) inList |= san_of(s.board, moves[i]) == order[index];
      if (s.board.repetitions() == 0) {
        EXPECT_EQ(inList, stored_count(n) * 100 / total > 0) << order[index];
      }
    }
  }
  // 1.e4 is played in 1155 lines: stored as 36 with the times-32 bit.
  const Board start;
  BookLocation at = file.locateHash(start.hashCode());
  BookInfo info;
  bool e4 = false;
  while (at.index != NoBookEntry && file.readEntry(at, info)) {
    if (info.hash == start.hashCode() && info.moveIndex == 15) {
      e4 = true;
      EXPECT_EQ(info.count, 36);
      EXPECT_EQ(info.flags & 0x60, 0x20);
    }
    if (info.flags & BookChainEnd) break;
    ++at.index;
  }
  EXPECT_TRUE(e4);
}

#define SKIP_WITHOUT_ECO() \
  if (!std::ifstream(EcoPgn)) GTEST_SKIP() << EcoPgn << " is not installed"

TEST(BookRoundTrip, DefaultLayout) {
  SKIP_WITHOUT_ECO();
  check_round_trip("");
}

TEST(BookRoundTrip, OneSlot) {
  SKIP_WITHOUT_ECO();
  check_round_trip("--slots 1");
}

TEST(BookRoundTrip, SevenPagesOfOddSize) {
  SKIP_WITHOUT_ECO();
  check_round_trip("--pages 7 --slots 61 --page-size 20000");
}

// The same input gives the same bytes.
TEST(BookBuilder, SameInputSameBytes) {
  const std::string lines = "e4 e5 Nf3 | rec=100 score=1.5 result=-3 tool=1\nd4 d5\n";
  const std::vector<uint8_t> first = file_bytes(build_book(lines, {}, "a.bin"));
  EXPECT_EQ(file_bytes(build_book(lines, {}, "b.bin")), first);
  ASSERT_EQ(first.size(), 4096u);
}

}  // namespace
