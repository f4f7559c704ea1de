// The bitbase lookup: normalisation of both pawn colours, the array chosen by
// the side to move, textbook results and the guard against squares outside
// the table.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "eval/bitbases.h"

namespace {

// The raw bit, straight from the file format: pawn - 8, then the strong king,
// then the weak king; least significant bit first.
int raw_bit(int file, int pawn, int strong_king, int weak_king) {
  int i = (pawn - 8) * 4096 + strong_king * 64 + weak_king;
  return (kpk_bitbases[file][i / 8] >> (i % 8)) & 1;
}

Square sq(const char* name) { return (name[0] - 'a') + 8 * ('8' - name[1]); }

TEST(kpk_probe, EqualsTheRawBitForBothPawnColours) {
  int mismatches = 0, wins = 0;
  for (int p = 8; p < 56; ++p)
    for (int k = 0; k < 64; ++k)
      for (int w = 0; w < 64; ++w) {
        int pawn_to_move = raw_bit(0, p, k, w), king_to_move = raw_bit(1, p, k, w);
        wins += pawn_to_move + king_to_move;
        mismatches += kpk_probe(k, p, w, White, White) != pawn_to_move;
        mismatches += kpk_probe(k, p, w, White, Black) != king_to_move;
        mismatches += kpk_probe(k ^ 56, p ^ 56, w ^ 56, Black, Black) != pawn_to_move;
        mismatches += kpk_probe(k ^ 56, p ^ 56, w ^ 56, Black, White) != king_to_move;
      }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(wins, 0) << "bitbases not loaded";
}

// White king, White pawn, Black king; each row is also probed as the mirrored
// position with a Black pawn and the colours exchanged.
struct Textbook {
  const char *king, *pawn, *defender;
  int pawn_side_to_move, defender_to_move;
};

TEST(kpk_probe, TextbookPositions) {
  const Textbook cases[] = {
      {"d6", "d5", "d8", 1, 1}, {"d5", "d4", "d7", 0, 1},
      {"e1", "e2", "e8", 1, 0},  // won only through the double step
      {"g6", "e4", "a8", 1, 1},  // the king escorts the pawn from afar
      {"c5", "a5", "a8", 0, 0}, {"h6", "h5", "h8", 0, 0},  // rook pawns
      // Won only by promoting to a rook: the queen stalemates.
      {"a4", "b7", "a6", 1, -1}, {"b4", "b7", "a6", 1, -1}, {"a5", "c7", "a7", 1, -1},
      {"h5", "f7", "h7", 1, -1}, {"g4", "g7", "h6", 1, -1}, {"h4", "g7", "h6", 1, -1},
  };
  for (const Textbook& c : cases) {
    Square k = sq(c.king), p = sq(c.pawn), w = sq(c.defender);
    std::string name = std::string("K") + c.king + " P" + c.pawn + " v K" + c.defender;
    EXPECT_EQ(kpk_probe(k, p, w, White, White), c.pawn_side_to_move) << name;
    EXPECT_EQ(kpk_probe(k ^ 56, p ^ 56, w ^ 56, Black, Black), c.pawn_side_to_move) << name << " mirrored";
    if (c.defender_to_move < 0) continue;
    EXPECT_EQ(kpk_probe(k, p, w, White, Black), c.defender_to_move) << name;
    EXPECT_EQ(kpk_probe(k ^ 56, p ^ 56, w ^ 56, Black, White), c.defender_to_move) << name << " mirrored";
  }
}

// A pawn on its first or last rank has no entry; the probe reads nothing.
TEST(kpk_probe, PawnOffTheTableGivesZero) {
  for (int p : {0, 1, 5, 7, 56, 58, 63})
    for (int k : {0, 27, 63})
      for (int w : {2, 36, 61})
        for (Color pawn_side : {White, Black})
          for (Color to_move : {White, Black})
            EXPECT_EQ(kpk_probe(k, p, w, pawn_side, to_move), 0) << p << " " << k << " " << w;
}

TEST(kpk_bit, IndexOutsideTheArrayGivesZero) {
  // Set bits on both sides of the array, so that a read past either end shows.
  static std::array<uint8_t, KpkBitbaseBytes + 2> bytes = [] {
    std::array<uint8_t, KpkBitbaseBytes + 2> b{};
    b.fill(0xff);
    b[1] = 0x05;
    return b;
  }();
  const uint8_t* table = bytes.data() + 1;
  EXPECT_EQ(kpk_bit(table, 0), 1);
  EXPECT_EQ(kpk_bit(table, 1), 0);
  EXPECT_EQ(kpk_bit(table, 2), 1);
  EXPECT_EQ(kpk_bit(table, KpkBitbaseEntries - 1), 1);
  EXPECT_EQ(kpk_bit(table, -1), 0);
  EXPECT_EQ(kpk_bit(table, KpkBitbaseEntries), 0);
}

}  // namespace
