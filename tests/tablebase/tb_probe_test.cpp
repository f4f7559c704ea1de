// The probe: which table side and index a board reads, and how values turn
// into scores.
#include <gtest/gtest.h>

#include <cstring>

#include "board/board.h"
#include "board/fen.h"
#include "tablebase/catalogue.h"
#include "tablebase/registration.h"
#include "tablebase/tablebase.h"
#include "tablebase/test_hooks.h"
#include "tests/tablebase/tb_files_fixture.h"

namespace {

// Probes boards against mostly zero-filled table files, where an entry that is found reads as a
// draw, so the tests can check addressing apart from values. Registration is state of the whole
// process, so each test registers its own directory before it probes. tb_last_probe then tells
// which side and index the latest probe used, and the score tests overwrite one byte at such an
// index.
Board board_of(const char* fen) {
  tb_init_board_tables();
  Board board;
  EXPECT_TRUE(parse_fen(board, fen)) << fen;
  return board;
}

// Zero-filled files for both sides of the tables the addressing cases use.
std::string register_zero_tables() {
  const std::string dir = tb_test_dir("tb");
  for (const char* name : {"kpk", "knk", "knkp", "kpkp"}) {
    tb_zero_side(dir, tb_id(name), 0);
    tb_zero_side(dir, tb_id(name), 1);
  }
  // The result is the largest number of men registered, not a count of the four tables or eight
  // files.
  EXPECT_EQ(tb_register(dir), 4);
  return dir;
}

TEST(tb_probe, Addressing) {
  register_zero_tables();
  struct Case {
    const char* fen;
    int id, side, invert, ep;
    uint64_t index;
  };
  // Side 0 has the table's first-named men to move. In the third case the pawn is Black's, so
  // invert is 1 and Black to move reads side 0. Both kpkp cases are inverted, whichever colour
  // moves. An ep of 127 means none; otherwise it is the board's own square even when inverted: d6
  // is 3 + 5 * 8 = 43.
  const Case cases[] = {
      {"4k3/8/8/8/8/8/4P3/4K3 w - -", 1, 0, 0, 127, 10487},
      {"4k3/8/8/8/8/8/4P3/4K3 b - -", 1, 1, 0, 127, 10854},
      {"k7/p7/8/8/8/8/8/K7 b - -", 1, 0, 1, 127, 2380},
      {"7k/8/8/8/8/8/K7/2N5 w - -", 2, 0, 0, 127, 5106},
      {"7k/8/8/8/8/8/8/1KN5 b - -", 2, 1, 0, 127, 1968},
      {"8/8/8/3pk3/8/2K2N2/8/8 b - -", 7, 1, 0, 127, 2437090},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", 6, 1, 1, 43, 3862732},
      {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3", 6, 0, 1, 19, 3841424},
  };
  for (const Case& c : cases) {
    const Board board = board_of(c.fen);
    // Starts at a value no draw gives, so the 0 below proves that the probe wrote it.
    int score = 99;
    EXPECT_TRUE(tb_probe(board, score, 0)) << c.fen;
    EXPECT_EQ(score, 0) << c.fen;
    const TablebaseProbeTrace& t = tb_last_probe;
    EXPECT_EQ(t.id, c.id) << c.fen;
    EXPECT_EQ(t.side, c.side) << c.fen;
    EXPECT_EQ(t.invert, c.invert) << c.fen;
    EXPECT_EQ(t.ep, c.ep) << c.fen;
    EXPECT_EQ(t.index, c.index) << c.fen;
  }
}

TEST(tb_probe, Scores) {
  const std::string dir = register_zero_tables();
  const char* fen = "4k3/8/8/8/8/8/4P3/4K3 w - -";  // kpk side 0, index 10487
  const Board board = board_of(fen);
  const Board before = board;
  auto score_with = [&](uint8_t byte, int ply, int& score) {
    tb_poke(dir + "/kpk.nbw", 10487, {byte});
    // Registers again after each poke, so that the probe answers from the new byte and not from a
    // block cached before it.
    tb_register(dir);
    return tb_probe(board, score, ply);
  };
  int score = 0;
  // As a signed byte 0x85 is -123, a loss in -123 + 126 = 3 moves. That is 6 plies, so -10000 + 6
  // + 5 = -9989 at ply 5.
  ASSERT_TRUE(score_with(0x85, 5, score));  // loss in 3
  EXPECT_EQ(score, -9989);
  ASSERT_TRUE(score_with(0x7E, 0, score));  // win in 1: the mate is one ply away
  EXPECT_EQ(score, 9999);
  ASSERT_TRUE(score_with(0x7E, 4, score));
  EXPECT_EQ(score, 9995);
  // Unclamped, this would be 10001 - 2 * 127 = 9747.
  ASSERT_TRUE(score_with(0x80, 0, score));  // win in 127: clamped into the mate range
  EXPECT_EQ(score, 9801);
  ASSERT_TRUE(score_with(0x81, 0, score));  // loss in 126
  EXPECT_EQ(score, -9801);
  EXPECT_EQ(std::memcmp(board.contents, before.contents, sizeof board.contents), 0);
  EXPECT_EQ(board.hashCode(), before.hashCode());

  // A broken entry: no score, one line on standard error for the whole run.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  score = 55;
  // 127 would be a win in 0 moves, which no entry may hold. The second probe meets the same byte
  // and must stay silent, and neither may touch the score.
  EXPECT_FALSE(score_with(0x7F, 0, score));
  EXPECT_FALSE(tb_probe(board, score, 3));
  EXPECT_EQ(score, 55);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "tb probe: illegal position\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(tb_probe, MaterialBeyondTheTablesOrTouchingKingsGiveFalse) {
  register_zero_tables();
  int score = 7;
  // As the search meets them after a king's pseudo-legal move.
  for (Color toMove : {White, Black}) {
    // The global overload needs the "::", since the FEN version in this namespace hides it. The
    // men are kpk, which is registered, so only the touching kings can cause the refusal.
    EXPECT_FALSE(tb_probe(::board_of({{King + 8, 3}, {King, 4}, {Pawn + 8, 12}}, toMove), score, 0));
    EXPECT_FALSE(tb_probe(::board_of({{King + 8, 11}, {King, 20}, {Pawn + 8, 12}}, toMove), score, 0));
  }
  // One side has five pawns, then four queens; the last two boards have material whose tables were
  // not registered here.
  for (const char* fen : {"4k3/8/8/8/8/8/PPPPP3/4K3 w - -", "4k3/8/8/8/8/8/QQQQ4/4K3 w - -",
                          "4k3/8/8/8/8/8/3P4/Q3K3 w - -", "4k3/8/8/8/8/8/pp6/NN2K3 b - -"}) {
    EXPECT_FALSE(tb_probe(board_of(fen), score, 0)) << fen;
    EXPECT_EQ(score, 7);
  }
}

TEST(tb_probe, OnlyRegisteredSidesAnswer) {
  const std::string dir = tb_test_dir("tb");
  const int krk = tb_id("krk");
  tb_zero_side(dir, krk, 0);
  ASSERT_EQ(tb_register(dir), 3);
  int score;
  EXPECT_TRUE(tb_probe(board_of("8/8/1R6/8/8/2k5/8/7K w - -"), score, 0));
  // Black to move against White's rook needs side 1, which has no file.
  EXPECT_FALSE(tb_probe(board_of("8/8/1R6/8/8/2k5/8/7K b - -"), score, 0));
  // The colours exchanged: Black's rook, Black to move reads side 0.
  EXPECT_TRUE(tb_probe(board_of("8/8/1r6/8/8/2K5/8/7k b - -"), score, 0));
  EXPECT_EQ(tb_last_probe.invert, 1);
  EXPECT_FALSE(tb_probe(board_of("8/8/1r6/8/8/2K5/8/7k w - -"), score, 0));
}

TEST(tb_probe, TableWithoutMembersNeverAnswers) {
  const std::string dir = tb_test_dir("tb");
  // Every table has its members now: take kppkpp's away for the test.
  const int kppkpp = tb_id("kppkpp");
  TablebaseDescriptor& d = tb_descriptors[kppkpp];
  // The descriptors are shared by the whole process, so the members are saved here and put back
  // before the expectations run.
  const TablebaseIndexFunction members[2] = {d.indexFunction[0], d.indexFunction[1]};
  d.indexFunction[0] = d.indexFunction[1] = nullptr;
  ASSERT_FALSE(tb_has_members(kppkpp));
  tb_zero_side(dir, kppkpp, 0);
  // The switch lets a table without members register, so the refusal comes from the probe and not
  // from a missing registration.
  const int men = tb_register(dir, 1024, true);
  const bool registered = tb_is_registered(kppkpp, 0);
  int score;
  const bool answered = tb_probe(board_of("k7/pp6/8/8/8/8/PP6/K7 w - -"), score, 0);
  d.indexFunction[0] = members[0];
  d.indexFunction[1] = members[1];
  EXPECT_EQ(men, 6);
  EXPECT_TRUE(registered);
  EXPECT_FALSE(answered);
}

}  // namespace
