// Reading EPD records: the position, the operations in text order, and the
// limits and errors of the reader.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"
#include "records/epd_record.h"

namespace {

// The trailing space matters: it ends the fourth field, and a record cut off before it is not read
// at all.
const std::string Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ";
using Ops = std::vector<std::pair<std::string, std::string>>;

// Null means that no record was found; a malformed record comes back as an object with its error
// set.
std::unique_ptr<EPDRecord> read(const std::string& text, Board& board) {
  std::istringstream in(text);
  return read_epd_record(in, board);
}

// Walks the indexes until getData refuses one, then checks that size() agrees with that count.
Ops operations(const EPDRecord& record) {
  Ops ops;
  std::string opcode, operand;
  for (int i = 0; record.getData(i, opcode, operand); ++i) ops.emplace_back(opcode, operand);
  EXPECT_EQ(int(ops.size()), record.size());
  return ops;
}

// An opcode runs to the next space, so "xx;" keeps its semicolon. Inside quotes a semicolon is
// plain text, and anything between the closing quote and the next semicolon is dropped. An opcode
// holds 19 characters: of 25, the other 6 begin the operand. An opcode without an operand is
// skipped, and move counters are not recognised, so "0 1" starts an operation.
TEST(epd, OperationsInTextOrder) {
  const std::string opcode25(25, 'o');
  const struct {
    std::string text;
    Ops ops;
  } cases[] = {
      {"bm e4; id \"first one\";", {{"bm", "e4"}, {"id", "\"first one\""}}},
      {"bm e4 d4; am a3 ;", {{"bm", "e4 d4"}, {"am", "a3 "}}},
      {"bm e4", {{"bm", "e4"}}},
      {"id \"a;b\"; bm e4;", {{"id", "\"a;b\""}, {"bm", "e4"}}},
      {"id \"x\" junk; bm e4;", {{"id", "\"x\""}, {"bm", "e4"}}},
      {"xx; bm e4; id \"y\";", {{"xx;", "bm e4"}, {"id", "\"y\""}}},
      {opcode25 + " e4;", {{std::string(19, 'o'), std::string(6, 'o') + " e4"}}},
      {"c0 ; bm e4;", {{"bm", "e4"}}},
      {"0 1 bm e4; id \"six\";", {{"0", "1 bm e4"}, {"id", "\"six\""}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    Board board;
    const auto record = read(Start + c.text, board);
    ASSERT_NE(record, nullptr) << c.text;
    EXPECT_FALSE(record->hasError()) << c.text;
    EXPECT_EQ(operations(*record), c.ops) << c.text;
  }
}

TEST(epd, SetsTheBoard) {
  Board board;
  const auto record = read("8/8/8/8/8/8/6k1/4K2R b K - bm Kg3;", board);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(board.sideToMove(), Black);
  // Filled beforehand to show that a failed getData leaves both strings untouched.
  std::string opcode = "kept", operand = "kept";
  EXPECT_FALSE(record->getData(1, opcode, operand));
  EXPECT_EQ(opcode, "kept");
  EXPECT_EQ(operand, "kept");
}

TEST(epd, EndsOfInputAndErrors) {
  Board board;
  EXPECT_EQ(read("", board), nullptr);
  EXPECT_EQ(read(Start.substr(0, Start.size() - 1), board), nullptr);  // nothing after the fourth field

  // One board has no kings and the other has only two ranks. The record then carries the error and
  // no operations, although the text has one.
  for (const std::string bad : {"8/8/8/8/8/8/8/8 w - - bm e4;", "rnbqkbnr/pppppppp w KQkq - bm e4;"}) {
    const auto record = read(bad, board);
    ASSERT_NE(record, nullptr) << bad;
    EXPECT_EQ(record->error(), "Bad EPD record: FEN board description missing or invalid");
    EXPECT_EQ(record->size(), 0);
  }

  // An error in a later operation keeps those read before it.
  const auto unclosed = read(Start + "bm e4; id \"open;", board);
  ASSERT_NE(unclosed, nullptr);
  EXPECT_EQ(unclosed->error(), "Missing end quote in EPD record");
  EXPECT_EQ(operations(*unclosed), (Ops{{"bm", "e4"}}));
}

// The operand keeps 255 of its 300 characters without an error. The rest is skipped up to the
// semicolon, so the next operation is still read correctly.
TEST(epd, LongOperandsAreCut) {
  Board board;
  const std::string pv(300, 'x');
  const auto record = read(Start + "pv " + pv + "; id \"long\";", board);
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->hasError());
  EXPECT_EQ(operations(*record), (Ops{{"pv", pv.substr(0, 255)}, {"id", "\"long\""}}));
}

}  // namespace
