// The opening classifier: the generated table against its own move lines, the
// lookup rules on a small table, and a few well-known openings.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "board/move_list.h"
#include "board/notation.h"
#include "records/eco.h"

namespace {

// The game's moves as the front end records them, played from the board's
// position; the test fails on a move that does not read.
MoveArray play(Board& board, const std::string& line) {
  MoveArray moves;
  std::istringstream in(line);
  std::string text;
  while (in >> text) {
    const Move move = text_to_move(board, board.sideToMove(), text.c_str());
    EXPECT_FALSE(move.isNull()) << text << " in " << line;
    if (move.isNull()) break;
    const BoardState before = board.state;
    board.doMove(move);
    moves.addMove(board, before, move, text);
  }
  return moves;
}

MoveArray play(const std::string& line) {
  Board board;
  return play(board, line);
}

uint64_t hash_after(const std::string& line) {
  const MoveArray moves = play(line);
  return moves[moves.size() - 1].hash;
}

struct Answer {
  std::string code, name;
};

Answer classify(const ECOClassifier& eco, const MoveArray& moves) {
  Answer a{"junk", "junk"};
  eco.classify(moves, a.code, a.name);
  return a;
}

TEST(eco, EveryGeneratedRowIsTheHashOfItsLine) {
  std::ifstream in(TAVRIN_SOURCE_DIR "/book/data/eco_lines.txt");
  ASSERT_TRUE(in.is_open());
  std::string line;
  int row = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    ASSERT_NE(eco_table[row].code, nullptr) << "more lines than rows";
    EXPECT_EQ(line.substr(0, 3), eco_table[row].code) << "row " << row;
    EXPECT_EQ(hash_after(line.substr(4)), eco_table[row].hash) << "row " << row << ": " << line;
    ++row;
  }
  EXPECT_EQ(eco_table[row].code, nullptr) << "more rows than lines";
  EXPECT_GT(row, 0);
}

TEST(eco, LookupRulesOnASmallTable) {
  const uint64_t e4 = hash_after("e4");
  const uint64_t e4e5 = hash_after("e4 e5");
  const uint64_t nf3 = hash_after("e4 e5 Nf3");
  const uint64_t viaNf3 = hash_after("Nf3 Nc6 e4 e5");  // also 1.e4 e5 2.Nf3 Nc6
  const ECOTableEntry table[] = {
      {"B00", e4, "King's pawn"}, {"C20", e4e5, "Open game"}, {"C40", nf3, ""},
      {"C44", viaNf3, "King's knight"}, {"C99", e4e5, "Later duplicate"}, {nullptr, 0, nullptr},
  };
  const ECOClassifier eco(table);

  const struct {
    const char* line;
    const char* code;
    const char* name;
  } cases[] = {
      {"e4 e5 a3 a6 h3", "C20", "Open game"},         // left the table early; the first of two rows
      {"e4 e5 Nf3", "C40", "Open game"},              // a row without a name keeps the earlier name
      {"e4 e5 Nf3 Nc6", "C44", "King's knight"},
      {"Nf3 Nc6 e4 e5 d3", "C44", "King's knight"},  // a transposition late in the game
      {"d4 d5", "", ""},
  };
  for (const auto& c : cases) {
    const Answer a = classify(eco, play(c.line));
    EXPECT_EQ(a.code, c.code) << c.line;
    EXPECT_EQ(a.name, c.name) << c.line;
  }

  const MoveArray none;
  const Answer empty = classify(eco, none);
  EXPECT_EQ(empty.code, "");
  EXPECT_EQ(empty.name, "");

  // From a set-up position only the positions after its moves count, and
  // the set-up position itself is not looked up.
  Board board;
  ASSERT_TRUE(parse_fen(board, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq -"));
  const Answer setUp = classify(eco, play(board, "a3"));
  EXPECT_EQ(setUp.code, "");
  EXPECT_EQ(setUp.name, "");
}

TEST(eco, WellKnownOpenings) {
  const ECOClassifier eco;
  const struct {
    const char* line;
    const char* code;
    const char* name;
  } cases[] = {
      {"e4 c5", "B20", "Sicilian defence"},
      {"e4 e5 Nf3 Nc6 Bb5", "C60", "Ruy Lopez (Spanish opening)"},
      {"Nf3 Nf6 c4 g6 Nc3 Bg7 e4 d6 d4", "E90", "King's Indian, 5.Nf3"},
      {"e4 e5 Nf3 Nf6 d4 exd4 Bc4", "C24", "Bishop's opening, Urusov gambit"},
      {"d4 Nf6 c4 e6 Nc3 Bb4 Qc2 O-O a3 Bxc3+ Qxc3 b6 Bg5 Bb7 f3 h6 Bh4 d5", "E32",
       "Nimzo-Indian, classical variation"},
  };
  for (const auto& c : cases) {
    const Answer a = classify(eco, play(c.line));
    EXPECT_EQ(a.code, c.code) << c.line;
    EXPECT_EQ(a.name, c.name) << c.line;
  }
  Board board;
  ASSERT_TRUE(parse_fen(board, "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R1BQ1RK1 w - -"));
  const Answer setUp = classify(eco, play(board, "a3"));
  EXPECT_EQ(setUp.code, "");
  EXPECT_EQ(setUp.name, "");
}

}  // namespace
