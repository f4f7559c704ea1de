// Every entry of the two generated KPK files against the Gaviota 3-man tables.
//
// The index and the bit order are computed here from the file format itself,
// not borrowed from the generator or the engine: bit i = (pawn - 8) * 4096 +
// strong king * 64 + weak king, least significant bit of byte i / 8 first,
// squares a8 = 0.  Gaviota counts a1 = 0, hence the XOR 56.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/position_text.h"

extern "C" {
#include <gtb-probe.h>
}

namespace {

const char* const OracleHint = "install the Debian packages gaviotatb and libgaviotatb-dev";

std::vector<uint8_t> read_bitbase(const char* name) {
  std::ifstream in(std::string(TAVRIN_BINARY_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool bit_at(const std::vector<uint8_t>& bytes, int i) { return (bytes[i / 8] >> (i % 8)) & 1; }

std::string square_name(int sq) {
  return {char('a' + sq % 8), char('8' - sq / 8)};
}

// FEN of White king k and pawn p against Black king w (engine squares).
std::string fen(int k, int p, int w, bool white_to_move) {
  return fen_of({{'K', square_name(k)}, {'P', square_name(p)}, {'k', square_name(w)}},
                white_to_move ? 'w' : 'b');
}

// Compares one file with the oracle and reports the first mismatches as FEN.
void check_file(const char* name, bool white_to_move) {
  std::vector<uint8_t> bytes = read_bitbase(name);
  ASSERT_EQ(bytes.size(), 24576u) << name;
  int mismatches = 0;
  for (int p = 8; p < 56; ++p)
    for (int k = 0; k < 64; ++k)
      for (int w = 0; w < 64; ++w) {
        bool bit = bit_at(bytes, (p - 8) * 4096 + k * 64 + w);
        int expected = 0;
        if (k != p && w != p && k != w) {
          unsigned white_sq[] = {unsigned(k ^ 56), unsigned(p ^ 56), tb_NOSQUARE};
          unsigned black_sq[] = {unsigned(w ^ 56), tb_NOSQUARE};
          unsigned char white_pc[] = {tb_KING, tb_PAWN, tb_NOPIECE};
          unsigned char black_pc[] = {tb_KING, tb_NOPIECE};
          unsigned info = tb_UNKNOWN;
          bool probed = tb_probe_WDL_hard(white_to_move ? tb_WHITE_TO_MOVE : tb_BLACK_TO_MOVE,
                                          tb_NOSQUARE, tb_NOCASTLE, white_sq, black_sq,
                                          white_pc, black_pc, &info);
          ASSERT_TRUE(probed) << "Gaviota probe failed for " << fen(k, p, w, white_to_move);
          ASSERT_TRUE(info == tb_WMATE || info == tb_DRAW || info == tb_FORBID)
              << "unexpected Gaviota result " << info << " for " << fen(k, p, w, white_to_move);
          expected = info == tb_WMATE;
        }
        if (bit != bool(expected)) {
          if (++mismatches <= 8)
            ADD_FAILURE() << name << ": " << fen(k, p, w, white_to_move) << " file " << int(bit)
                          << ", Gaviota " << expected;
        }
      }
  EXPECT_EQ(mismatches, 0) << "mismatches in " << name;
}

// The oracle is opened once for both files; a missing table or a probe that
// fails is a test failure, never a draw or a skip.
TEST(kpk_oracle, EveryEntryMatchesGaviota) {
  std::FILE* table = std::fopen(GAVIOTA_TABLES "/kpk.gtb.cp4", "rb");
  ASSERT_NE(table, nullptr) << "no Gaviota KPK table in " GAVIOTA_TABLES "; " << OracleHint;
  std::fclose(table);
  const char** paths = tbpaths_add(tbpaths_init(), GAVIOTA_TABLES);
  tb_init(0, tb_CP4, paths);
  ASSERT_TRUE(tbcache_init(8 * 1024 * 1024, 96)) << "Gaviota cache not initialised; " << OracleHint;
  check_file("kpk-w.bit", true);
  check_file("kpk-b.bit", false);
  tbcache_done();
  tb_done();
  tbpaths_done(paths);
}

}  // namespace
