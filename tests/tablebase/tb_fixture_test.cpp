// The generated fixture tables, read through the engine's probe: every legal
// 3-man position against Gaviota, the longest wins, the compressed copies,
// and the colour exchange of the symmetric kqkq.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

#include "board/board.h"
#include "board/tables.h"
#include "platform/file.h"
#include "tablebase/catalogue.h"
#include "tablebase/datacomp_decoder.h"
#include "tablebase/datacomp_file.h"
#include "tablebase/registration.h"
#include "tablebase/tablebase.h"
#include "tests/tablebase/tb_files_fixture.h"

extern "C" {
#include <gtb-probe.h>
}

namespace {

const std::string fixtures = std::string(TAVRIN_TB_FIXTURES);

std::vector<uint8_t> read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Gaviota's score for the side to move at the ply, or false for a position
// it forbids.
bool oracle_score(const std::vector<Placed>& men, Color toMove, int ply, int& score) {
  unsigned wsq[4], bsq[4];
  unsigned char wpc[4], bpc[4];
  int nw = 0, nb = 0;
  for (const Placed& m : men) {
    const unsigned char kind = (unsigned char)(m.piece & 7);  // tb_PAWN 1 .. tb_KING 6, as ours
    if (m.piece > 8) wsq[nw] = unsigned(m.square), wpc[nw++] = kind;
    else bsq[nb] = unsigned(m.square), bpc[nb++] = kind;
  }
  wsq[nw] = bsq[nb] = tb_NOSQUARE;
  wpc[nw] = bpc[nb] = tb_NOPIECE;
  unsigned info = tb_UNKNOWN, plies = 0;
  const int ok = tb_probe_hard(toMove == White ? tb_WHITE_TO_MOVE : tb_BLACK_TO_MOVE, tb_NOSQUARE, tb_NOCASTLE, wsq,
                               bsq, wpc, bpc, &info, &plies);
  EXPECT_TRUE(ok) << "Gaviota probe failed";
  if (info == tb_FORBID) return false;
  if (info == tb_DRAW) {
    score = 0;
    return true;
  }
  // The search's scale: a mate at ply p scores 10000 - p.
  const bool moverWins = (info == tb_WMATE) == (toMove == White);
  score = moverWins ? 10000 - int(plies) - ply : -10000 + int(plies) + ply;
  return true;
}

class tb_fixture : public testing::Test {
protected:
  static void SetUpTestSuite() {
    paths = tbpaths_add(tbpaths_init(), GAVIOTA_TABLES);
    tb_init(0, tb_CP4, paths);
    ASSERT_TRUE(tbcache_init(16 * 1024 * 1024, 96));
  }
  static void TearDownTestSuite() {
    tbcache_done();
    tb_done();
    paths = tbpaths_done(paths);
  }
  static inline const char** paths = nullptr;
};

TEST_F(tb_fixture, ThreeMenEqualGaviota) {
  tb_init_board_tables();
  const int kinds[] = {Pawn, Knight, Bishop, Rook, Queen};
  for (const char* dir : {"plain", "compressed"}) {
    ASSERT_EQ(tb_register(fixtures + "/" + dir), 4) << dir;
    int mismatches = 0;
    for (int kind : kinds)
      for (Color holder : {White, Black})
        for (int k = 0; k < 64; ++k)
          for (int o = 0; o < 64; ++o)
            for (int m = 0; m < 64; ++m) {
              // Touching kings have no index of their own.
              if (k == o || k == m || o == m || (std::abs(k % 8 - o % 8) <= 1 && std::abs(k / 8 - o / 8) <= 1)) continue;
              if (kind == Pawn && (m < 8 || m >= 56)) continue;
              const int own = holder == White ? 8 : 0, other = holder == White ? 0 : 8;
              const std::vector<Placed> men = {{King + own, k}, {King + other, o}, {kind + own, m}};
              for (Color toMove : {White, Black}) {
                const Board board = board_of(men, toMove);
                for (int ply : {0, 7}) {
                  int expected = 0, score = 12345;
                  const bool known = oracle_score(men, toMove, ply, expected);
                  const bool probed = tb_probe(board, score, ply);
                  // The index rule gives some illegal positions (a pawn or a
                  // knight checking the king not to move) the index of a
                  // legal one, so only legal positions are compared.
                  if (!known) continue;
                  if (!probed || score != expected)
                    if (++mismatches <= 5)
                      ADD_FAILURE() << dir << " kind " << kind << " squares " << k << " " << o << " " << m
                                    << " to move " << toMove << " ply " << ply << ": probe " << probed << "/"
                                    << score << ", Gaviota " << known << "/" << expected;
                }
              }
            }
    EXPECT_EQ(mismatches, 0) << dir;
  }
}

// Positions whose side not to move is in check, on entries no legal
// position shares.
TEST(tb_fixture_files, CheckOfTheSideNotToMoveGivesFalse) {
  tb_init_board_tables();
  ASSERT_EQ(tb_register(fixtures + "/plain"), 4);
  int score;
  // The rook and the queen check along a line; the kings stand apart.
  EXPECT_FALSE(tb_probe(board_of({{King + 8, 0}, {Rook + 8, 7}, {King, 63}}, White), score, 0));
  EXPECT_FALSE(tb_probe(board_of({{King + 8, 0}, {Queen + 8, 9}, {King, 63}}, White), score, 0));
  EXPECT_FALSE(tb_probe(board_of({{King, 0}, {Rook, 56}, {King + 8, 63}}, Black), score, 0));
}

TEST(tb_fixture_files, LongestWins) {
  struct Case {
    const char* file;
    int moves;
  };
  for (const Case& c : {Case{"kqk.nbw", 10}, Case{"krk.nbw", 16}, Case{"kbnk.nbw", 33}, Case{"kqkr.nbw", 35}}) {
    const std::vector<uint8_t> bytes = read_all(fixtures + "/plain/" + c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    int longest = 0;
    for (uint8_t u : bytes) {
      const int b = int8_t(u);
      if (b >= 1 && b <= 126) longest = std::max(longest, 127 - b);
      if (b == -128) longest = 127;
    }
    EXPECT_EQ(longest, c.moves) << c.file;
  }
}

TEST(tb_fixture_files, CompressedCopiesDecodeToThePlainFiles) {
  int files = 0;
  for (int id = 1; id <= tb_table_count; ++id)
    for (const char* ext : {".nbw", ".nbb"}) {
      const std::string name = std::string(tb_descriptors[id].name) + ext;
      const std::vector<uint8_t> plain = read_all(fixtures + "/plain/" + name);
      if (plain.empty()) continue;
      ++files;
      File file;
      ASSERT_TRUE(file.open(fixtures + "/compressed/" + name + ".emd", File::Mode::ReadOnly)) << name;
      std::unique_ptr<DatacompFileInfo> info;
      ASSERT_EQ(datacomp_open(info, file), 0) << name;
      std::unique_ptr<DatacompDecoder> decoder;
      ASSERT_EQ(datacomp_alloc_decoder(&decoder, info->blockSize), 0);
      std::vector<uint8_t> block(size_t(info->blockSize)), decoded;
      ASSERT_EQ(datacomp_init_decoder(decoder.get(), info->blockSize, block.data()), 0);
      for (int n = 0; n < info->blockCount; ++n) {
        ASSERT_EQ(datacomp_read_block(decoder.get(), info.get(), file, n), 0) << name;
        ASSERT_EQ(datacomp_decode_block(decoder.get(), info.get(), decoder->blockSize), 0) << name;
        decoded.insert(decoded.end(), decoder->result, decoder->result + decoder->resultSize);
      }
      EXPECT_EQ(decoded, plain) << name;
    }
  EXPECT_EQ(files, 15);  // kqkq has one file
}

// Black to move in kqkq reads the file of White to move through the black
// member: the colour-exchanged position's value.
TEST(tb_fixture_files, SymmetricTableServesTheOtherSide) {
  tb_init_board_tables();
  ASSERT_EQ(tb_register(fixtures + "/plain"), 4);
  const int kqkq = tb_id("kqkq");
  const std::vector<uint8_t> white = read_all(fixtures + "/plain/kqkq.nbw");
  std::mt19937 rng(7);
  int checked = 0;
  while (checked < 2000) {
    int sq[4];
    for (int& s : sq) s = int(rng() % 64);
    if (sq[0] == sq[1] || sq[0] == sq[2] || sq[0] == sq[3] || sq[1] == sq[2] || sq[1] == sq[3] || sq[2] == sq[3])
      continue;
    const Board board = board_of({{King + 8, sq[0]}, {Queen + 8, sq[1]}, {King, sq[2]}, {Queen, sq[3]}}, Black);
    int score;
    if (!tb_probe(board, score, 0)) continue;
    // The colour exchange: Black's men become White's, the board turned over.
    TablebaseSquareList w{}, b{};
    w.square[tb_king_slot] = sq[2] ^ 56;
    w.square[tb_slot(Queen, 0)] = sq[3] ^ 56;
    b.square[tb_king_slot] = sq[0] ^ 56;
    b.square[tb_slot(Queen, 0)] = sq[1] ^ 56;
    const uint64_t index = tb_index_function(kqkq, 0)(w, b, tb_no_ep, 0);
    const int byte = int8_t(white.at(index));
    const int expected = byte == 0 ? 0 : byte > 0 ? 10001 - 2 * (127 - byte) : -10000 + 2 * (byte + 126);
    ASSERT_EQ(score, expected) << sq[0] << " " << sq[1] << " " << sq[2] << " " << sq[3];
    ++checked;
  }
}

}  // namespace
