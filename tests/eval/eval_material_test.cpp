// Worked examples of the material balance.
#include <gtest/gtest.h>

#include "eval/material.h"
#include "tests/eval/eval_positions.h"

namespace {

struct MaterialCase {
  const char* what;
  const char* fen;
  int white;  // material_score for White
  int black;  // for Black
};

// Level sums below 32 with a difference above 192 trade down: with equal
// levels the term is -(32 - level sum) for either side.
const MaterialCase material_cases[] = {
    {"KR v KB, no pawns: a quarter off", "4k3/8/8/8/8/8/8/R3K1b1 w - - 0 1", 90, -90},
    {"KN v KN, no pawns: plain difference", "4kn2/8/8/8/8/8/8/4KN2 w - - 0 1", 0, 0},
    {"KB v KN, no pawns", "4kn2/8/8/8/8/8/8/4KB2 w - - 0 1", 8, -8},
    {"KR+3P v KB+3P", "4k3/ppp5/8/8/8/8/PPP5/R3K1b1 w - - 0 1", 140, -65},
    {"KR+5P v KR+1P: trade down at equal levels", "r3k3/p7/8/8/8/8/PPPPP3/R3K3 w - - 0 1", 256 - 22, -256 - 22},
    {"KQ+P v KP: t capped at 50, then +23", "4k3/p7/8/8/8/8/P7/3QK3 w - - 0 1", 576 + 73, -576 - 73},
    {"KN+P v KP: the extra minor piece", "4k3/p7/8/8/8/8/P7/4KN2 w - - 0 1", 192 + 50, -192 - 50},
    {"KR+P v KN+P: one rook against one minor", "4kn2/p7/8/8/8/8/P7/R3K3 w - - 0 1", 96 + 50, -96 + 25},
    {"KRR+P v KRNN+P: two minors more", "r2k1n1n/p7/8/8/8/8/P7/R2K3R w - - 0 1", -64 - 50, 64 + 50},
    {"KRR+P v KRN+P: both sides see their own edge", "r2k1n2/p7/8/8/8/8/P7/R2K3R w - - 0 1", 128 + 25, -128 + 50},
    {"KQ+P v KRB+P: a queen against rook and bishop", "3k1b1r/p7/8/8/8/8/P7/2Q1K3 w - - 0 1", 56 + 50, -56 - 50},
};

TEST(eval_material, WorkedExamples) {
  for (const auto& c : material_cases) {
    Board board = position(c.fen);
    EXPECT_EQ(material_score(board, White), c.white) << c.what;
    EXPECT_EQ(material_score(board, Black), c.black) << c.what;
  }
}

}  // namespace
