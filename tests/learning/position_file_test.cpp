/*
 * Checks the position learning file from its raw bytes up to lookups through a board. Each test
 * opens a path in its own directory through Opened, which keeps the messages given while opening,
 * then stores records and reads them back through the same object, a second object or the bytes on
 * disk. A missing file or one of the wrong version or size ends up as the same fresh image, while
 * a path that cannot hold a file leaves an object that finds and stores nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "board/move_builder.h"
#include "book/position_learning.h"
#include "tests/learning/learning_dir.h"

namespace {

// The image of a new file: version byte 10, then zeros up to the full size of 524300 bytes.
const std::string Fresh = std::string(1, char(10)) + std::string(LearningFileSize - 1, '\0');

// Opens the file at path, collecting what goes to the game log and to
// standard error.
struct Opened {
  // The callback holds `this`, so an Opened must stay where it was built; a moved one would still
  // add its notes to the old object. Standard error is captured only while the file is being
  // opened.
  explicit Opened(const std::string& path) {
    testing::internal::CaptureStderr();
    file = std::make_unique<PositionLearningFile>(path, [this](const char* line) { notes.push_back(line); });
    err = testing::internal::GetCapturedStderr();
  }
  std::unique_ptr<PositionLearningFile> file;
  std::vector<std::string> notes;
  std::string err;
};

Move e2e4(const Board& b) { return create_move(b, square_from_text("e2"), square_from_text("e4")); }

// Depth and flags are fixed, so tests can expect 96 and 0x62 back. Squares are narrowed to the
// record's signed bytes.
LearnedPosition record_of(uint64_t key, int16_t score, Move m) {
  LearnedPosition r;
  r.key = key;
  r.score = score;
  r.depth = 96;
  r.flags = 0x62;
  r.from = int8_t(m.start());
  r.to = int8_t(m.dest());
  r.promotion = int8_t(m.promoteTo());
  return r;
}

// The second open finds a valid file, so it must neither recreate it nor report anything.
TEST(poslearn, MissingFileIsCreatedWholeOnce) {
  LearningDir dir;
  std::string path = dir.file("position.bin");
  Opened a(path);
  EXPECT_TRUE(a.file->isOpen());
  EXPECT_EQ(a.notes, std::vector<std::string>{"creating position.bin"});
  EXPECT_EQ(a.err, "Creating new position.bin\n\n");
  // Compared inside EXPECT_TRUE, so a mismatch does not print two strings of half a megabyte.
  EXPECT_TRUE(file_bytes(path) == Fresh);
  EXPECT_EQ(dir.entries(), 1) << "no temporary file is left";
  Opened b(path);
  EXPECT_TRUE(b.file->isOpen());
  EXPECT_TRUE(b.notes.empty());
  EXPECT_EQ(b.err, "");
}

// Fixes the layout on disk: key in bytes 0 to 7, score in 8 and 9, depth in 10 and 11, then one
// byte each for flags, from, to and promotion. The score -2 is 0xfffe and so is written as fe ff.
// Files already written depend on this order.
TEST(poslearn, RecordBytesAreLittleEndianKeyFirst) {
  LearnedPosition r;
  r.key = 0x0102030405060708ull;
  r.score = -2;
  r.depth = 0x0a0b;
  r.flags = 0x62;
  r.from = 52;
  r.to = 36;
  r.promotion = 7;
  unsigned char bytes[16];
  encode_learned_position(r, bytes);
  const unsigned char expected[16] = {8, 7, 6, 5, 4, 3, 2, 1, 0xfe, 0xff, 0x0b, 0x0a, 0x62, 52, 36, 7};
  EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 16), std::vector<unsigned char>(expected, expected + 16));
  LearnedPosition back = decode_learned_position(bytes);
  EXPECT_EQ(back.key, r.key);
  EXPECT_EQ(back.score, r.score);
  EXPECT_EQ(back.depth, r.depth);
  EXPECT_EQ(back.flags, r.flags);
  EXPECT_EQ(back.from, r.from);
  EXPECT_EQ(back.to, r.to);
  EXPECT_EQ(back.promotion, r.promotion);
}

// The writer is still open when the reader looks, so a store has to reach the file without waiting
// for the writer to be destroyed.
TEST(poslearn, StoredRecordIsFoundThroughAnotherObject) {
  LearningDir dir;
  std::string path = dir.file("position.bin");
  Board board;
  const uint64_t key = board.hashCodeWithReps(1);
  Opened writer(path);
  writer.file->store(record_of(key, -300, e2e4(board)));
  Opened reader(path);
  LearnedPosition r;
  Move m = NullMove;
  ASSERT_TRUE(reader.file->lookup(board, key, r, m));
  EXPECT_EQ(r.score, -300);
  EXPECT_EQ(r.depth, 96);
  EXPECT_EQ(r.flags, 0x62);
  EXPECT_EQ(m, e2e4(board));
  // The bytes sit in the key's slot of the file.
  std::string bytes = file_bytes(path);
  // An assertion, because substr throws when its start lies beyond the end of a short file.
  ASSERT_EQ(bytes.size(), LearningFileSize);
  unsigned char expected[16];
  encode_learned_position(r, expected);
  EXPECT_EQ(bytes.substr(LearnedPositionOffset + 16 * learned_position_slot(key), 16),
            std::string(reinterpret_cast<char*>(expected), 16));
  EXPECT_FALSE(reader.file->lookup(board, board.hashCodeWithReps(0), r, m)) << "another repetition code";
}

// Both keys end in 0x4321 and so share a slot. The later store replaces the earlier record, and
// the key comparison keeps the first key from being answered with the second's data.
TEST(poslearn, SlotHoldsOneRecordAndEmptySlotsFindNothing) {
  LearningDir dir;
  Opened f(dir.file("position.bin"));
  Board board;
  const uint64_t first = 0x1234500000004321ull, second = 0x6789a00000004321ull;  // equal low 15 bits
  LearnedPosition r;
  Move m;
  EXPECT_FALSE(f.file->lookup(board, first, r, m)) << "an empty slot";
  f.file->store(record_of(first, 10, e2e4(board)));
  ASSERT_TRUE(f.file->lookup(board, first, r, m));
  f.file->store(record_of(second, 20, e2e4(board)));
  EXPECT_FALSE(f.file->lookup(board, first, r, m));
  ASSERT_TRUE(f.file->lookup(board, second, r, m));
  EXPECT_EQ(r.score, 20);
}

// The lookup still succeeds and returns the record; only the move comes back null. Callers
// therefore have to test the move separately from the result.
TEST(poslearn, MoveNotLegalOnTheBoardIsNoMove) {
  LearningDir dir;
  Opened f(dir.file("position.bin"));
  Board board;
  LearnedPosition r = record_of(77, 5, e2e4(board));
  r.from = int8_t(square_from_text("e4"));  // an empty square
  f.file->store(r);
  LearnedPosition got;
  Move m;
  ASSERT_TRUE(f.file->lookup(board, 77, got, m));
  EXPECT_TRUE(m.isNull());
  // As a signed byte 200 is 200 - 256 = -56, which must be rejected before it is used as a square.
  r.from = -56;  // byte 200: no square
  f.file->store(r);
  ASSERT_TRUE(f.file->lookup(board, 77, got, m));
  EXPECT_TRUE(m.isNull());
}

// Covers a wrong first byte and sizes that are too small, zero and one byte too large. Unlike a
// missing file, a replaced one sends no note to the game log, but it does count as a recreation.
TEST(poslearn, WrongFilesAreReplacedWithOneMessage) {
  struct Case { const char* what; std::string bytes; };
  std::string version9 = Fresh;
  version9[0] = 9;
  // A mark outside the version byte, to show that the old contents are dropped and not just given
  // a new version.
  version9[100] = 1;
  const Case cases[] = {
      {"version 9", version9},
      {"1000 bytes", std::string(1, char(10)) + std::string(999, '\0')},
      {"0 bytes", ""},
      {"524301 bytes", Fresh + std::string(1, '\0')},
  };
  for (const Case& c : cases) {
    LearningDir dir;
    std::string path = dir.file("position.bin");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the file is opened.
    std::ofstream(path, std::ios::binary) << c.bytes;
    Opened f(path);
    EXPECT_TRUE(f.file->isOpen()) << c.what;
    EXPECT_EQ(f.err, "Creating new position.bin\n\n") << c.what;
    EXPECT_TRUE(f.notes.empty()) << c.what;
    EXPECT_EQ(f.file->recreations(), 1) << c.what;
    EXPECT_TRUE(file_bytes(path) == Fresh) << c.what;
    EXPECT_EQ(dir.entries(), 1) << c.what;
  }
}

// The parent directory does not exist, so creation fails. Storing is then a silent no-op and
// lookup returns false, so callers need no check of their own.
TEST(poslearn, NoFileMeansNothingFoundAndNothingStored) {
  LearningDir dir;
  std::string path = dir.file("none/position.bin");
  Opened f(path);
  EXPECT_FALSE(f.file->isOpen());
  EXPECT_EQ(f.err, "Creating new position.bin\n\ncreate failed" + path + " No such file or directory\n");
  Board board;
  f.file->store(record_of(5, 1, e2e4(board)));
  LearnedPosition r;
  Move m;
  EXPECT_FALSE(f.file->lookup(board, 5, r, m));
  EXPECT_EQ(dir.entries(), 0);
}

// The directory is left in place, and the failure is reported without the line about creating a
// new file.
TEST(poslearn, DirectoryInTheWayIsNoFile) {
  LearningDir dir;
  std::string path = dir.file("position.bin");
  std::filesystem::create_directory(path);
  Opened f(path);
  EXPECT_FALSE(f.file->isOpen());
  EXPECT_EQ(f.err, "create failed" + path + " Is a directory\n");
}

}  // namespace
