// The square tables and the blocker lookups, checked against walks over the
// board and against the facts they are defined by.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "board/board.h"
#include "tests/board/board_test_util.h"

namespace {

Bitboard squares(std::initializer_list<const char*> names) {
  Bitboard b;
  for (const char* n : names) b.set(square_from_text(n));
  return b;
}

// The first occupied square from s by repeated steps, or the empty set.
Bitboard walk_first(Bitboard occupied, Square s, int dr, int df) {
  // Rows count down from rank 8, so dr = -1 moves towards rank 8: from d4, square 35 (row 4, file
  // 3), the first step is 27, d5. Row and file are tested apart because a bare square number could
  // run over the edge into the next row.
  for (int r = s / 8 + dr, f = s % 8 + df; r >= 0 && r < 8 && f >= 0 && f < 8; r += dr, f += df)
    if (occupied.isSet(8 * r + f)) return Bitboard::of(8 * r + f);
  return Bitboard();
}

// Every square from s by repeated steps up to and including the first occupied one.
Bitboard walk_reach(Bitboard occupied, Square s, int dr, int df) {
  Bitboard reach;
  for (int r = s / 8 + dr, f = s % 8 + df; r >= 0 && r < 8 && f >= 0 && f < 8; r += dr, f += df) {
    // Set before the test, so the first occupied square belongs to the reach whatever its colour,
    // while the squares behind it do not.
    reach.set(8 * r + f);
    if (occupied.isSet(8 * r + f)) break;
  }
  return reach;
}

Board board_with_occupancy(Bitboard occupied) {
  Board board;
  // Colour follows the parity of the square number and no kings are placed, so these boards suit
  // lookups that depend on occupancy alone. recompute runs once, after all 64 squares are filled.
  for (Square s = 0; s < 64; ++s) board.setContents(occupied.isSet(s) ? make_piece(Knight, s & 1) : Empty, s);
  board.recompute();
  return board;
}

}  // namespace

TEST(bitboards, BlockerLookupsEqualRayWalks) {
  std::mt19937_64 rng(12345);
  for (int round = 0; round < 10000; ++round) {
    // Sparse, medium and dense occupancies.
    uint64_t bits = rng();
    // Each AND with a random word halves the density: about 8 occupied squares here, 16 in the
    // next case and 32 when bits stays as drawn.
    if (round % 3 == 0) bits &= rng() & rng();
    else if (round % 3 == 1) bits &= rng();
    const Bitboard occupied(bits);
    const Board board = board_with_occupancy(occupied);
    // Checked first, because the walks use occupied and the lookups use the board; if the two
    // differed, failures below would say nothing about the tables.
    ASSERT_EQ(board.allOccupied, occupied);
    for (Square s = 0; s < 64; ++s) {
      const Bitboard toA = walk_first(occupied, s, 0, -1), toH = walk_first(occupied, s, 0, 1);
      const Bitboard up = walk_first(occupied, s, -1, 0), down = walk_first(occupied, s, 1, 0);
      ASSERT_EQ(board.rankBlockers(s), toA | toH) << s;
      // The halves are compared singly as well, since their union would still match if the two
      // directions were swapped.
      ASSERT_EQ(rank_blocker_toward_a(board.allOccupied, s), toA) << s;
      ASSERT_EQ(rank_blocker_toward_h(board.allOccupied, s), toH) << s;
      ASSERT_EQ(board.fileBlockers(s), up | down) << s;
      ASSERT_EQ(file_blocker_toward_rank8(board.rotatedFiles, s), up) << s;
      ASSERT_EQ(board.a1h8Blockers(s), walk_first(occupied, s, -1, 1) | walk_first(occupied, s, 1, -1)) << s;
      ASSERT_EQ(board.a8h1Blockers(s), walk_first(occupied, s, -1, -1) | walk_first(occupied, s, 1, 1)) << s;
      ASSERT_EQ(board.rookAttacks(s), walk_reach(occupied, s, 0, -1) | walk_reach(occupied, s, 0, 1) |
                                          walk_reach(occupied, s, -1, 0) | walk_reach(occupied, s, 1, 0))
          << s;
      ASSERT_EQ(board.bishopAttacks(s), walk_reach(occupied, s, -1, 1) | walk_reach(occupied, s, 1, -1) |
                                            walk_reach(occupied, s, -1, -1) | walk_reach(occupied, s, 1, 1))
          << s;
    }
  }
}

TEST(bitboards, BlockerPatternNumbering) {
  // Pattern 0 is "no blocker"; a byte whose only bit is p has no blocker around p.
  for (int p = 0; p < 8; ++p) {
    EXPECT_EQ(blocker_index[0][p], 0);
    EXPECT_EQ(blocker_index[1 << p][p], 0);
  }
  // 36 patterns, numbered by first appearance, each a distinct pair of blockers.
  int highest = -1;
  // The 36 are one pattern without blockers, 7 with a lower one alone, 7 with an upper one alone
  // and 21 with both, as a pair needs at least one square between its ends: 1 + 7 + 7 + 21.
  for (int v = 0; v < 256; ++v)
    for (int p = 0; p < 8; ++p) {
      const int index = blocker_index[v][p];
      // An index may repeat or go one above the highest so far. With highest at 4, 5 passes and 6
      // fails, so no number is skipped.
      ASSERT_LE(index, highest + 1) << "pattern numbered out of order at v=" << v << " p=" << p;
      highest = std::max(highest, index);
      // The byte becomes row 0 of a bitboard, so p serves as the square and the walk stays in that
      // row. Two different blocker sets sharing an index would fail here, because the table has
      // one entry per index.
      const Bitboard walked = walk_first(Bitboard(uint64_t(v)), p, 0, -1) | walk_first(Bitboard(uint64_t(v)), p, 0, 1);
      ASSERT_EQ(both_blockers[index], walked.data) << v << " " << p;
      ASSERT_EQ(lower_blocker[index] | upper_blocker[index], both_blockers[index]);
      ASSERT_EQ(lower_blocker[index], walk_first(Bitboard(uint64_t(v)), p, 0, -1).data);
    }
  EXPECT_EQ(highest, BlockerPatterns - 1);
}

TEST(bitboards, TableFacts) {
  // Has to come before the cases, which copy the table values as the vector is built.
  init_bitboard_tables();
  const Square a1 = 56, a2 = 48, h1 = 63, a8 = 0, d4 = square_from_text("d4");
  struct Case {
    const char* what;
    Bitboard actual, expected;
  };
  const Board rank = board_with_occupancy(squares({"b4", "d4", "g4"}));
  const Board lone = board_with_occupancy(squares({"d4", "d6", "a1"}));
  // rank_masks is indexed by row, 0 being rank 8: the White pawn on e2 covers rows 1 to 5, ranks 7
  // to 3, without its own rank and the last one. The unstoppable entries are cut down to a5, so
  // they judge that square alone: the pawn needs three moves to a8, the king on h8 seven, the king
  // on b6 two.
  const std::vector<Case> cases = {
      {"rank blockers of d4 with b4, g4", rank.rankBlockers(d4), squares({"b4", "g4"})},
      {"rank blockers of d4 alone on its rank", lone.rankBlockers(d4), Bitboard()},
      {"king_shield_near[White][a1]", king_shield_near[White][a1], squares({"a2", "b2", "c2"})},
      {"king_shield_near[White][h1]", king_shield_near[White][h1], squares({"f2", "g2", "h2"})},
      {"king_shield_near[Black][a8]", king_shield_near[Black][a8], squares({"a7", "b7", "c7"})},
      {"king_shield_far[White][a2]", king_shield_far[White][a2], squares({"a4", "b4", "c3"})},
      {"king_shield_far[White][a1]", king_shield_far[White][a1], squares({"a3", "b3", "c3"})},
      {"king_shield_near[White][a2]", king_shield_near[White][a2], squares({"a3", "b3"})},
      {"king_zone[White][a1]", king_zone[White][a1],
       squares({"a1", "b1", "c1", "d1", "a2", "b2", "c2", "d2", "a3", "b3", "c3", "d3", "a4", "b4", "a5", "b5"})},
      {"king_zone[White][h1]", king_zone[White][h1],
       squares({"e1", "f1", "g1", "h1", "e2", "f2", "g2", "h2", "e3", "f3", "g3", "h3", "g4", "h4", "g5", "h5"})},
      {"passed_masks of a White pawn on e7", passed_masks[White][square_from_text("e7")], Bitboard()},
      {"passed_masks of a White pawn on e2", passed_masks[White][square_from_text("e2")],
       (file_masks[3] | file_masks[4] | file_masks[5]) &
           (rank_masks[1] | rank_masks[2] | rank_masks[3] | rank_masks[4] | rank_masks[5])},
      {"passed_masks of a Black pawn on a7", passed_masks[Black][square_from_text("a7")],
       (file_masks[0] | file_masks[1]) & (rank_masks[2] | rank_masks[3] | rank_masks[4] | rank_masks[5] | rank_masks[6])},
      {"ep_neighbours of a White pawn on the a-file", ep_neighbours[0][White], squares({"b4"})},
      {"ep_neighbours of a Black pawn on the e-file", ep_neighbours[4][Black], squares({"d5", "f5"})},
      {"pawn_attackers[e4][White]", pawn_attackers[square_from_text("e4")][White], squares({"d3", "f3"})},
      {"pawn_attackers[e4][Black]", pawn_attackers[square_from_text("e4")][Black], squares({"d5", "f5"})},
      {"file_front_masks[White][e2]", file_front_masks[White][square_from_text("e2")],
       squares({"e3", "e4", "e5", "e6", "e7"})},
      {"adjacent_front_masks[Black][e5]", adjacent_front_masks[Black][square_from_text("e5")],
       squares({"d4", "d3", "d2", "f4", "f3", "f2"})},
      {"adjacent_rear_masks[White][e4]", adjacent_rear_masks[White][square_from_text("e4")],
       squares({"d4", "d3", "d2", "f4", "f3", "f2"})},
      {"adjacent_rear_masks[Black][a6]", adjacent_rear_masks[Black][square_from_text("a6")],
       squares({"b6", "b7"})},
      {"king_area of h8", king_area[7], squares({"g8", "h8", "g7", "h7"})},
      {"file_windows[1], [3], [6]", file_windows[1] | Bitboard(file_windows[3].data << 1) | file_windows[6],
       file_masks[0] | file_masks[1] | file_masks[2] | file_masks[3] | file_masks[4] | file_masks[5] |
           file_masks[6] | file_masks[7]},
      {"rank_windows[0]", rank_windows[0], rank_masks[0] | rank_masks[1]},
      {"unstoppable: a5 against a king on h8, defender to move",
       unstoppable_pawn_masks[0][7] & squares({"a5"}), squares({"a5"})},
      {"unstoppable: a5 against a king on b6, defender to move",
       unstoppable_pawn_masks[0][square_from_text("b6")] & squares({"a5"}), Bitboard()},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;

  for (Square s = 0; s < 64; ++s) {
    EXPECT_EQ(opposition_table[s][s], 1);
    // The file pattern of any square stays on its own file.
    EXPECT_TRUE((lone.fileBlockers(s) & ~file_masks[file_of(s)]).isZero());
  }
  // In these samples two ranks on one file give 2, two files with two ranks or four ranks on one
  // file give 1, and one file with two ranks gives 0.
  EXPECT_EQ(opposition_table[square_from_text("e1")][square_from_text("e3")], 2);
  EXPECT_EQ(opposition_table[square_from_text("e1")][square_from_text("g3")], 1);
  EXPECT_EQ(opposition_table[square_from_text("e1")][square_from_text("e5")], 1);
  EXPECT_EQ(opposition_table[square_from_text("e1")][square_from_text("f3")], 0);
  EXPECT_EQ(near_king_files[0], 0x07);
  EXPECT_EQ(near_king_files[5], 0xf0);
  EXPECT_EQ(first_bit_in_byte[0x28], 3);
  EXPECT_EQ(square_distance(square_from_text("a1"), square_from_text("c7")), 6);

  // Knights and kings near the edge: the stored order, nothing wraps around.
  EXPECT_EQ((std::array<int, 8>{42, 40, 51, 255, 255, 255, 255, 255}), knight_moves[57]);  // b1
  // The moves are b2, a2 and b1, in that order, and 255 fills the unused places. Plain arithmetic
  // would turn the step left of a1, 56 - 1, into 55, which is h2.
  EXPECT_EQ((std::array<int, 8>{49, 48, 57, 255, 255, 255, 255, 255}), king_moves[56]);  // a1
}

TEST(bitboards, SecondBuildChangesNothing) {
  init_bitboard_tables();
  // Copied by value, because comparing the array with itself after the second build could not show
  // a change.
  const std::vector<Bitboard> before(std::begin(king_zone[White]), std::end(king_zone[White]));
  init_bitboard_tables();
  EXPECT_EQ(before, std::vector<Bitboard>(std::begin(king_zone[White]), std::end(king_zone[White])));
  EXPECT_EQ(distance_table[0][63], 7);
}
