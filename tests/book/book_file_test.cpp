// The book file read and written byte by byte, and the weighted choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "book/book_file.h"
#include "book/book_reader.h"
#include "config/options.h"
#include "tests/book/book_test_util.h"

namespace {

// One page of 4096 bytes, one slot, the given entries in one chain.
std::string raw_book(const std::vector<std::vector<uint8_t>>& entries) {
  std::vector<uint8_t> bytes(4096, 0);
  // The ten header bytes end at byte 9; the slot table is written at byte 12 and, being one slot
  // of two bytes, puts the first entry at byte 14.
  const uint8_t header[] = {10, 1, 0x00, 0x10, 0, 0, 1, 0, 0, 0};
  std::memcpy(bytes.data(), header, sizeof header);
  bytes[12] = 0;  // slot 0: entry 0
  bytes[13] = 0;
  // Entries lie 17 bytes apart, so the third starts at 14 + 2 * 17 = 48. Nothing here marks the
  // last one: the caller must set the chain-end bit in its flags byte.
  for (size_t i = 0; i < entries.size(); ++i) std::copy(entries[i].begin(), entries[i].end(), bytes.begin() + 14 + 17 * i);
  const std::string path = book_temp_path("raw.bin");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before a
  // test opens the path.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

int fixed_random_value = 0;
// Reads the global on each call, so a test can change the draw after the book has been
// constructed.
int fixed_random() { return fixed_random_value; }

TEST(book_file, DecodesEntriesByteByByte) {
  const std::string path = raw_book({
      {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01, 7, 3, 0x20, 0xF6, 0, 0, 0, 0, 0xC1},
      {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01, 7, 4, 0x40, 0x00, 0x00, 0x00, 0xC0, 0x3F, 0x05},
      {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01, 7, 5, 0xE0, 0x9C, 0x00, 0x00, 0x20, 0xC1, 0x00},
  });
  testing::internal::CaptureStdout();
  BookFile book(path, fixed_random);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Using book file " + path + "\n");
  ASSERT_TRUE(book.isOpen());
  BookInfo info;
  ASSERT_TRUE(book.readEntry({0, 0}, info));
  // The file stores EF CD AB ... 01, lowest byte first, so the value reads in the opposite order.
  EXPECT_EQ(info.hash, 0x0123456789ABCDEFull);
  EXPECT_EQ(info.count, 7);
  EXPECT_EQ(info.moveIndex, 3);
  // Flags 0x20 has bit 5 set, which scales the count by 32; the next entry's 0x40 is bit 6, which
  // scales it by 256.
  EXPECT_EQ(info.scaledCount(), 7 * 32);
  EXPECT_EQ(info.learnValue(), -10);
  EXPECT_EQ(info.scoreLearn, 0.0f);
  // The result byte 0xC1 holds a separate bit 7 and a signed seven-bit value: 0x41 is 65, and 65 -
  // 128 = -63.
  EXPECT_EQ(info.resultLearn(), -63);
  EXPECT_EQ(info.where.index, 0);
  ASSERT_TRUE(book.readEntry({0, 1}, info));
  EXPECT_EQ(info.scaledCount(), 7 * 256);
  EXPECT_EQ(info.scoreLearn, 1.5f);
  EXPECT_EQ(info.resultLearn(), 5);
  ASSERT_TRUE(book.readEntry({0, 2}, info));
  EXPECT_EQ(info.scaledCount(), 7 * 256);  // bit 6 before bit 5
  EXPECT_EQ(info.learnValue(), -100);
  EXPECT_EQ(info.scoreLearn, -10.0f);
  EXPECT_TRUE(info.flags & BookChainEnd);
  // Entry 240 would start at 14 + 240 * 17 = 4094, leaving two bytes of the 4096, so 239 is the
  // last index that can be read.
  EXPECT_FALSE(book.readEntry({0, 240}, info));  // beyond the page's last whole entry
}

TEST(book_file, WritesBackOnlyTheLearnedBytes) {
  const std::string path = raw_book({
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x8A, 12, 0x00, 0x00, 0x40, 0x40, 0xC1},
  });
  const std::vector<uint8_t> before = file_bytes(path);
  testing::internal::CaptureStdout();
  BookFile book(path, fixed_random);
  testing::internal::GetCapturedStdout();
  BookInfo info;
  ASSERT_TRUE(book.readEntry({0, 0}, info));
  EXPECT_EQ(info.resultLearn(), -63);
  // -62 with the tool's bit kept, as result learning stores it.
  info.resultByte = uint8_t((info.resultByte & 0x80) | (-62 & 0x7F));
  // -62 & 0x7F is 0x42; with bit 7 carried over from 0xC1 that makes 0xC2.
  EXPECT_EQ(info.resultByte, 0xC2);
  ASSERT_TRUE(book.writeResultLearn(info.where, info));
  ASSERT_TRUE(book.addLearnScore(info.where, 0.25f));  // 3.0 + 0.25
  // The second addition must start from the 3.25 now in the file, since info still holds the 3.0
  // read earlier.
  ASSERT_TRUE(book.addLearnScore(info.where, 0.1f));
  std::vector<uint8_t> expected = before;
  float sum = 3.0f + 0.25f;
  // Added in two steps, as the book does it, because rounding to float after each step can give
  // other bytes than adding 0.35 at once.
  sum = sum + 0.1f;
  uint8_t floatBytes[4];
  store_le_float(floatBytes, sum);
  std::copy(floatBytes, floatBytes + 4, expected.begin() + 14 + 12);
  expected[14 + 16] = 0xC2;
  // Comparing the whole file catches a stray write anywhere, and doing so while the book is still
  // open shows that the writes have already reached the file.
  EXPECT_EQ(file_bytes(path), expected);
  BookInfo again;
  ASSERT_TRUE(book.readEntry({0, 0}, again));
  EXPECT_EQ(again.scoreLearn, sum);
  EXPECT_EQ(again.resultLearn(), -62);
}

// Entries of another position share the chain; only the chain's end stops
// the walk, and a repeated position is not looked up.
TEST(book_file, ChainsShareSlotsAndRepetitionsAreSkipped) {
  // One page with one slot forces the entries of both positions into the same chain, so only the
  // hash in each entry can tell them apart.
  const std::string path = build_book(
      "e4 | count=6\n"
      "d4 | count=2\n"
      "Nf3 | count=2 learn=-100\n"
      "c4 | count=5 rec=0\n"
      "e4 e5 Nf3 | rec=100\n"
      "e4 e5 Bc4\n",
      BookLayoutSettings{1, 1, std::nullopt});
  testing::internal::CaptureStdout();
  BookReader reader(path, fixed_random);
  testing::internal::GetCapturedStdout();
  BookFile& book = reader.file();
  const Board start = position_after("");
  // Four moves are stored for the start position, but Nf3 with learn=-100 and c4 with rec=0 do not
  // count as playable, which leaves e4 and d4.
  EXPECT_EQ(book.countPlayable(start.hashCode()), 2);
  EXPECT_EQ(book.countPlayable(start.hashCode(), &start), 2);
  const Board afterE5 = position_after("e4 e5");
  EXPECT_EQ(book.countPlayable(afterE5.hashCode()), 2);
  Move moves[20];
  int weights[20];
  ASSERT_EQ(reader.bookMoves(afterE5, moves, weights, 20), 2);
  EXPECT_EQ(san_of(afterE5, moves[0]), "Nf3");
  // The recommendation of 100 plus 25 is capped at 100.
  EXPECT_EQ(weights[0], 100);
  EXPECT_EQ(san_of(afterE5, moves[1]), "Bc4");
  EXPECT_EQ(weights[1], 87);  // 1 of 2: 50 * 50 / 40 + 25
  ASSERT_EQ(reader.bookMoves(start, moves, weights, 20), 2);
  EXPECT_EQ(san_of(start, moves[0]), "e4");
  EXPECT_EQ(weights[0], 100);
  EXPECT_EQ(san_of(start, moves[1]), "d4");
  EXPECT_EQ(weights[1], 50);

  const Board repeated = position_after("Nf3 Nf6 Ng1 Ng8");
  EXPECT_EQ(repeated.hashCode(), start.hashCode());
  // The hash alone cannot show a repetition. locate takes the board, which knows its history, and
  // finds nothing, while locateHash still finds the chain.
  EXPECT_EQ(book.locate(repeated).index, NoBookEntry);
  EXPECT_NE(book.locateHash(repeated.hashCode()).index, NoBookEntry);
  BookInfo info;
  // A leftover value is planted so that the isBookMove check below cannot pass merely because info
  // was fresh.
  info.hash = 1;
  EXPECT_TRUE(reader.pickMove(repeated, info).isNull());
  EXPECT_FALSE(info.isBookMove());
  EXPECT_EQ(reader.bookMoves(repeated, moves, weights, 20), 0);
}

TEST(book_file, PickWeightedByRunningSum) {
  // The options are global, so they are put back at the end. The test uses only EXPECT, which does
  // not return on failure, so the restore is still reached.
  const Options saved = options;
  testing::internal::CaptureStderr();
  // No open file is needed here: pickWeighted works from the candidates and weights passed to it.
  BookFile book(book_temp_path("missing.bin"), fixed_random);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: could not open book file\n");
  EXPECT_FALSE(book.isOpen());
  const Board start = position_after("");
  BookInfo candidates[3];
  for (int i = 0; i < 3; ++i) {
    candidates[i].hash = start.hashCode();
    candidates[i].moveIndex = uint8_t(15 + i);  // e4 d4 c4
  }
  const int weights[] = {30, 20, 50};
  struct Draw {
    int r, selectivity;
    const char* san;
    int kept;
  };
  // The running sums are 30, 50 and 100, and the first one to reach r wins: 30 still gives e4, 31
  // gives d4. The last column is how many candidates survive the threshold.
  const Draw draws[] = {
      {0, 0, "e4", 3},   {29, 0, "e4", 3}, {30, 0, "e4", 3},  // the running sum reaching r
      {31, 0, "d4", 3},  {50, 0, "d4", 3}, {99, 0, "c4", 3},
      // Selectivity 100: threshold 50 * 400 / 500 = 40; only c4 stays.
      {0, 100, "c4", 1}, {49, 100, "c4", 1},
  };
  for (const Draw& d : draws) {
    options.book.selectivity = d.selectivity;
    fixed_random_value = d.r;
    BookInfo out;
    // The 50 is the heaviest of the weights, from which the selectivity threshold is worked out.
    const Move m = book.pickWeighted(start, candidates, weights, 3, 50, out);
    EXPECT_EQ(san_of(start, m), d.san) << d.r;
    EXPECT_EQ(out.move, m);
    EXPECT_EQ(out.alternatives(), d.kept);
    EXPECT_EQ(out.hash, start.hashCode());
  }
  // A candidate exactly at the threshold stays.
  const int atThreshold[] = {50, 40, 39};
  options.book.selectivity = 100;
  // With 50 and 40 kept the sums are 50 and 90, so 89 lands on d4; were 40 dropped, only e4 could
  // be drawn.
  fixed_random_value = 89;
  BookInfo out;
  EXPECT_EQ(san_of(start, book.pickWeighted(start, candidates, atThreshold, 3, 50, out)), "d4");
  EXPECT_EQ(out.alternatives(), 2);
  const int none[] = {0, 0, 0};
  EXPECT_TRUE(book.pickWeighted(start, candidates, none, 3, 0, out).isNull());
  options = saved;
}

// A position of 218 moves, each once in the book: only the first hundred
// entries of the chain are candidates, and the list keeps the 20 heaviest.
TEST(book_file, HundredCandidatesAndTwentyListed) {
  const char* fen = "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1";
  const Board board = position_after("", fen);
  const std::vector<std::string> order = book_order(board);
  ASSERT_EQ(order.size(), 218u);
  // Recommendations 5..130 for the first 25 moves (weights 30..100), 5 for
  // the rest; never 50, whose weight goes by the frequency.
  const auto rec = [](size_t i) { return i < 25 ? int(5 + 5 * i + (i >= 9 ? 5 : 0)) : 5; };
  std::string lines;
  for (size_t i = 0; i < order.size(); ++i)
    lines += std::string("fen \"") + fen + "\" " + order[i] + " | rec=" + std::to_string(rec(i)) + "\n";
  const std::string path = build_book(lines);
  testing::internal::CaptureStdout();
  BookReader reader(path, fixed_random);
  testing::internal::GetCapturedStdout();

  std::vector<int> expected;
  // The weight is the recommendation plus 25, at most 100: 5 gives 30, 70 gives 95, and 75 or more
  // gives 100.
  for (size_t i = 0; i < order.size(); ++i) expected.push_back(std::min(rec(i) + 25, 100));
  int sum100 = 0;
  for (int i = 0; i < 100; ++i) sum100 += expected[i];
  BookInfo info;
  for (int r : {0, sum100 - 1, 32767}) {
    fixed_random_value = r;
    const Move m = reader.pickMove(board, info);
    ASSERT_FALSE(m.isNull());
    EXPECT_EQ(info.alternatives(), 100);
    const auto at = std::find(order.begin(), order.end(), san_of(board, m)) - order.begin();
    EXPECT_LT(at, 100) << r;
  }
  // The first hundred weights add up to 4250 and the last of them is 30, so 4249 lies past the
  // 4220 reached by the 99th and must pick order[99].
  fixed_random_value = sum100 - 1;
  EXPECT_EQ(san_of(board, reader.pickMove(board, info)), order[99]);

  Move moves[20];
  int weights[20];
  ASSERT_EQ(reader.bookMoves(board, moves, weights, 20), 20);
  // Sorting all 218 weights gives the same top 20 as the first hundred would, since every weight
  // above 30 belongs to the first 25 moves.
  std::vector<int> top = expected;
  std::sort(top.rbegin(), top.rend());
  // Only weights are compared, because twelve moves tie at 100 and their order among themselves is
  // not checked here.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(weights[i], top[i]) << i;
}

TEST(book_file, DamagedEntriesAreNeverPlayed) {
  // After 1.e4 e5 2.Bb5 the d-pawn is pinned: an entry naming d7-d6 is
  // left out, as is one whose index lies beyond the move list.
  const Board pinned = position_after("e4 e5 Bb5");
  const std::vector<std::string> order = book_order(pinned);
  const int d6 = int(std::find(order.begin(), order.end(), "d6") - order.begin());
  // The book order numbers illegal moves too, so the pinned d6 has an index of its own; without
  // one the damaged entry below would not name it.
  ASSERT_LT(d6, int(order.size()));
  const std::string path = build_book("e4 e5 Bb5 a6 | count=2\n"
                                      "e4 e5 Bb5 Nc6 | count=6 index=" + std::to_string(d6) + "\n"
                                      "e4 e5 Bb5 Nf6 | count=6 index=250\n");
  testing::internal::CaptureStdout();
  BookReader reader(path, fixed_random);
  testing::internal::GetCapturedStdout();
  Move moves[20];
  int weights[20];
  ASSERT_EQ(reader.bookMoves(pinned, moves, weights, 20), 1);
  EXPECT_EQ(san_of(pinned, moves[0]), "a6");
  EXPECT_EQ(weights[0], 100);  // the total counts a6 alone
  EXPECT_EQ(reader.file().countPlayable(pinned.hashCode(), &pinned), 1);
  // The draws are spread widely so that a damaged entry still holding some weight would be likely
  // to be picked by one of them.
  for (int r : {0, 1, 50, 99, 32767}) {
    fixed_random_value = r;
    BookInfo info;
    EXPECT_EQ(san_of(pinned, reader.pickMove(pinned, info)), "a6");
    EXPECT_EQ(info.alternatives(), 1);
  }
}

}  // namespace
