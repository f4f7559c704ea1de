// Score learning and result learning on hand-made game logs whose book moves
// carry what a real book gave them; the learned values are read back from
// the book file.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "book/book_reader.h"
#include "config/options.h"
#include "tests/book/book_test_util.h"
#include "tests/learning/learning_log.h"

namespace {

// Plays short games from a freshly built book into a log, runs the score or result learner on that
// log, then compares the values in the book file and the text written to the log. BookGame ties
// these together: it records each engine book move with the BookInfo its reader gave, and later
// reads the entry again by the location kept there. The reader draws its random numbers from
// random_value, which lets bookInfoOf steer the choice.
int random_value = 0;

// A book built from lines, open as book_reader, and a game log filled move by
// move: "*e4" is a book move of the engine, "e5" a move from the interface.
class BookGame {
 public:
  // What the reader prints while opening is captured and dropped. book_reader only borrows the
  // pointer from reader_, and the destructor clears it, so two BookGame objects must not overlap.
  explicit BookGame(const std::string& lines) : path_(build_book(lines)) {
    testing::internal::CaptureStdout();
    reader_ = std::make_unique<BookReader>(path_, [] { return random_value; });
    testing::internal::GetCapturedStdout();
    book_reader = reader_.get();
  }
  ~BookGame() { book_reader = nullptr; }

  void play(const std::string& moves) {
    std::istringstream in(moves);
    for (std::string san; in >> san;) {
      const bool fromBook = san[0] == '*';
      if (fromBook) san.erase(0, 1);
      const Move m = text_to_move(board_, board_.sideToMove(), san.c_str());
      ASSERT_FALSE(m.isNull()) << san;
      TestLogEntry e;
      e.move = m;
      // This has to precede doMove, because the reader is asked about board_ as it stands before
      // the move.
      if (fromBook) e.book = bookInfoOf(m);
      log.entries.push_back(e);
      board_.doMove(m);
    }
  }
  // Searched entries with no moves of their own, alternating with the
  // interface's, up to current() == c; the last has the score and depth.
  void searchUpTo(unsigned c, int score, int depth) {
    while (log.current() < c) log.searched(log.current() == c - 1 ? score : 0, depth);
  }

  // The entry as the file holds it now.
  BookInfo stored(unsigned entry) {
    BookInfo info;
    EXPECT_TRUE(reader_->file().readEntry(log.entries.at(entry).book.location(), info));
    return info;
  }

  TestLog log;

 private:
  // The book's entry of the move, as the reader's choice gives it.
  BookInfo bookInfoOf(Move m) {
    // Tries the random numbers 0, 7, 14 and so on below 32768 until the reader picks the wanted
    // move, so the returned info is what a real choice would carry. A move chosen for only a few
    // numbers could be stepped over.
    for (random_value = 0; random_value < 32768; random_value += 7) {
      BookInfo info;
      if (reader_->pickMove(board_, info) == m) return info;
    }
    ADD_FAILURE() << "the book never chooses the move";
    return {};
  }

  std::string path_;
  std::unique_ptr<BookReader> reader_;
  Board board_;
};

const char* const RuyLopez = "e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7\n";

// The learning options are global, so every test starts from the defaults with position_learning
// at 0, and the earlier values are put back afterwards.
class learning : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = options.learning;
    options.learning = LearningOptions{};
    options.learning.position_learning = 0;
  }
  void TearDown() override { options.learning = saved; }
  LearningOptions saved;
};

// The engine's five book moves as White at entries 0..8, then its searches.
void ruy_lopez_from_book(BookGame& game, const int (&candidates)[5]) {
  game.play("*e4 e5 *Nf3 Nc6 *Bb5 a6 *Ba4 Nf6 *O-O Be7");
  // candidates runs from the newest book move to the oldest: candidates[0] goes to entry 8 and
  // candidates[4] to entry 0. It replaces the count the book gave, since RuyLopez offers one move
  // in each position.
  for (int i = 0; i < 5; ++i) game.log.entries[size_t(8 - 2 * i)].book.candidates = candidates[i];
}

TEST_F(learning, ScoreIsCreditedHorizonMovesAfterTheBook) {
  BookGame game(RuyLopez);
  ruy_lopez_from_book(game, {1, 2, 3, 1, 4});  // entries 8, 6, 4, 2, 0
  game.searchUpTo(19, 96, 9);
  learn_after_move(game.log, Board(), 0);
  // The score 96 gives 96 / 64 = 1.5, and going back each entry divides the running factor by its
  // own candidate count: 1.5 / 1, / 2 = 0.75, / 3 = 0.25, / 1 = 0.25, / 4 = 0.0625. These are
  // exact in binary, so comparing floats for equality works.
  const float expected[5] = {1.5f, 0.75f, 0.25f, 0.25f, 0.0625f};
  std::string lines = "learning\n";
  for (int i = 0; i < 5; ++i) {
    const unsigned entry = unsigned(8 - 2 * i);
    EXPECT_EQ(game.stored(entry).scoreLearn, expected[i]) << entry;
    char line[64];
    std::snprintf(line, sizeof line, "page = 0 index = %d factor = %7.2f\n",
                  int(game.log.entries[entry].book.location().index), double(expected[i]));
    lines += line;
  }
  EXPECT_EQ(game.log.text(), lines);
  EXPECT_NE(lines.find("factor =    0.06\n"), std::string::npos);

  // A second learning adds to the values.
  learn_after_move(game.log, Board(), 0);
  EXPECT_EQ(game.stored(8).scoreLearn, 3.0f);
  EXPECT_EQ(game.stored(0).scoreLearn, 0.125f);
}

TEST_F(learning, ScoreLearningNeedsTheBookExactlyHorizonMovesBack) {
  // The newest book move is entry 8, which c = 19 puts exactly five moves back. The other rows
  // change one condition at a time around that case.
  struct Case { const char* what; unsigned c; int score; int depth; bool learns; };
  const Case cases[] = {
      {"c = 17: the book move is four moves back", 17, 96, 9, false},
      {"c = 21: six moves back", 21, 96, 9, false},
      {"|s| = 32 is below the threshold 33", 19, -32, 9, false},
      {"|s| = 33", 19, -33, 9, true},
      {"depth 6 is below the minimum", 19, 96, 6, false},
      {"depth 7", 19, 96, 7, true},
  };
  for (const Case& c : cases) {
    BookGame game(RuyLopez);
    ruy_lopez_from_book(game, {1, 1, 1, 1, 1});
    game.searchUpTo(c.c, c.score, c.depth);
    learn_after_move(game.log, Board(), 0);
    EXPECT_EQ(game.log.text().rfind("learning\n", 0) == 0, c.learns) << c.what;
    EXPECT_EQ(game.stored(8).scoreLearn, c.learns ? float(c.score) / 64 : 0.0f) << c.what;
  }
}

TEST_F(learning, LaterBookMoveStopsScoreLearning) {
  BookGame game(RuyLopez);
  ruy_lopez_from_book(game, {1, 1, 1, 1, 1});
  game.searchUpTo(12, 0, 9);
  // Entry 8 is still at the right distance, but it is no longer the newest book move, so nothing
  // may be learned.
  game.log.entries.push_back(game.log.entries[8]);  // entry 12 from the book again
  game.searchUpTo(19, 96, 9);
  learn_after_move(game.log, Board(), 0);
  EXPECT_EQ(game.log.text(), "");
  EXPECT_EQ(game.stored(8).scoreLearn, 0.0f);
}

TEST_F(learning, CandidateCountOfZeroLeavesTheFactor) {
  BookGame game(RuyLopez);
  ruy_lopez_from_book(game, {1, 0, 2, 1, 1});
  game.searchUpTo(19, 128, 9);
  learn_after_move(game.log, Board(), 0);
  EXPECT_EQ(game.stored(8).scoreLearn, 2.0f);
  // 128 / 64 = 2 passes entry 6 undivided because its count is 0; entry 4 then halves it to 1.
  EXPECT_EQ(game.stored(6).scoreLearn, 2.0f);
  EXPECT_EQ(game.stored(4).scoreLearn, 1.0f);
}

// Result learning: the engine's book moves from the newest back.
struct ResultCase {
  // result is seen from White's side (1 White won, -1 Black won, 0 draw), while values are seen
  // from the engine's side, so a White win gives -1 when the engine is Black. A positive
  // ratingDiff means a stronger opponent.
  const char* what;
  const char* moves;
  int computerWhite, result, ratingDiff;
  std::vector<int> values;  // result values of the engine's entries (0, 2, 4 or 1, 3) afterwards
  int lines;
};

TEST_F(learning, ResultMovesTheBookMovesOfTheEngine) {
  const std::string book = "e4 e5 Nf3 Nc6 Bb5 | rec=100\n";
  const std::string white = "*e4 e5 *Nf3 Nc6 *Bb5 a6";
  const std::string black = "e4 *e5 Nf3 *Nc6 Bb5";
  const ResultCase cases[] = {
      {"White wins, as White", white.c_str(), 1, 1, 0, {0, 1, 1}, 2},
      {"White wins, as Black", black.c_str(), 0, 1, 0, {-1, -1}, 2},
      {"Black wins, as Black", black.c_str(), 0, -1, 0, {1, 1}, 2},
      {"a draw against 100 points more", white.c_str(), 1, 0, 100, {0, 0, 0}, 0},
      {"a draw against 101 points more", white.c_str(), 1, 0, 101, {0, 1, 1}, 2},
      {"a draw as Black against 101 points more", black.c_str(), 0, 0, 101, {1, 1}, 2},
      {"an opponent 251 points weaker", white.c_str(), 1, 1, -251, {0, 0, 0}, 0},
      {"an opponent 250 points weaker", white.c_str(), 1, 1, -250, {0, 1, 1}, 2},
      {"the only book move is entry 0", "*e4 e5 Nf3", 1, 1, 0, {0}, 0},
  };
  for (const ResultCase& c : cases) {
    BookGame game(book);
    game.play(c.moves);
    learn_book_result(game.log, c.computerWhite, c.result, c.ratingDiff);
    const unsigned first = c.computerWhite ? 0 : 1;
    for (size_t i = 0; i < c.values.size(); ++i) {
      const unsigned entry = first + 2 * unsigned(i);
      if (!game.log.entries[entry].book.isBookMove()) continue;
      EXPECT_EQ(game.stored(entry).resultLearn(), c.values[i]) << c.what << ", entry " << entry;
      // Learning must update the copy in the log as well as the entry in the file.
      EXPECT_EQ(game.log.entries[entry].book.resultLearn(), c.values[i]) << c.what << ", log entry " << entry;
    }
    int lines = 0;
    for (size_t at = 0; (at = game.log.text().find("Learning result .. ", at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, c.lines) << c.what << "\n" << game.log.text();
  }
}

TEST_F(learning, ResultStopsAtAPositionWithAChoice) {
  // After Nc6 the book offers both Bb5 and Bc4. The walk back from the newest move credits entry
  // 4, where that choice was made, and goes no further, so entry 2 stays at 0.
  BookGame game("e4 e5 Nf3 Nc6 Bb5 | rec=100\ne4 e5 Nf3 Nc6 Bc4 | rec=100\n");
  game.play("*e4 e5 *Nf3 Nc6 *Bb5");
  learn_book_result(game.log, 1, 1, 0);
  EXPECT_EQ(game.stored(4).resultLearn(), 1);
  EXPECT_EQ(game.stored(2).resultLearn(), 0);
}

TEST_F(learning, ResultValueStaysWithinItsRangeAndKeepsBit7) {
  BookGame game("e4 | rec=100\ne4 e5 Nf3 | rec=100 result=-63 tool=1\ne4 e5 Nf3 Nc6 Bb5 | rec=100 result=63\n");
  game.play("*e4 e5 *Nf3 Nc6 *Bb5");
  learn_book_result(game.log, 1, 1, 0);
  // Entry 4 is already at the upper limit 63 and stays there, though its log line is still
  // written. Entry 2 goes from -63 to -62: the low seven bits hold the value in two's complement,
  // 128 - 62 = 0x42, and the kept bit 7 makes it 0xC2.
  EXPECT_EQ(game.stored(4).resultLearn(), 63);
  EXPECT_EQ(game.stored(2).resultByte, 0xC2);
  const std::string index4 = std::to_string(game.log.entries[4].book.location().index);
  const std::string index2 = std::to_string(game.log.entries[2].book.location().index);
  EXPECT_EQ(game.log.text(),
            "Learning result .. page = 0 index = " + index4 + " current value = 63, new value = 63\n"
            "Learning result .. page = 0 index = " + index2 + " current value = -63, new value = -62\n");
  learn_book_result(game.log, 1, -1, 0);
  // The loss takes entry 2 back to -63, which is 0x41 in seven bits and 0xC1 with bit 7.
  EXPECT_EQ(game.stored(2).resultByte, 0xC1);
  BookInfo info;
  info.resultByte = 0xC1;
  info.addResultLearn(-1);
  EXPECT_EQ(info.resultByte, 0xC1) << "-64 is out of range";
}

}  // namespace
