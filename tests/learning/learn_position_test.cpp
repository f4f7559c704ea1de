// Position learning after the engine's move, on hand-made game logs: the
// position before the move is stored when the search's score jumped.
#include <gtest/gtest.h>

#include <memory>

#include "board/board.h"
#include "board/fen.h"
#include "board/hash_codes.h"
#include "board/move_builder.h"
#include "book/position_learning.h"
#include "config/options.h"
#include "tests/learning/learning_dir.h"
#include "tests/learning/learning_log.h"

namespace {

// Runs learn_after_move against a new position.bin for each test. The function takes only a log, a
// board and a repetition count, so the file and the settings reach it through the globals
// position_learning_file and options; SetUp points them at test values and TearDown puts them
// back.
class learning : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = options.learning;
    options.learning = LearningOptions{};
    options.learning.score_learning = 0;
    // Opening a missing file announces its creation on standard error; the capture keeps that out
    // of the test output.
    testing::internal::CaptureStderr();
    file = std::make_unique<PositionLearningFile>(dir.file("position.bin"));
    testing::internal::GetCapturedStderr();
    position_learning_file = file.get();
  }
  void TearDown() override {
    // The global is a plain pointer to what `file` owns, so it is cleared before the fixture's
    // members are destroyed.
    position_learning_file = nullptr;
    options.learning = saved;
  }

  Move move(const char* from, const char* to) { return create_move(board, square_from_text(from), square_from_text(to)); }
  // The record stored for the board's key, if any.
  bool stored(LearnedPosition& r, int repetitions = 0) {
    // A slot is shared by many keys, so a record read from it counts only when its full key
    // matches too.
    return file->readRecord(learned_position_slot(board.hashCodeWithReps(repetitions)), r) &&
           r.key == board.hashCodeWithReps(repetitions);
  }
  bool stored() {
    LearnedPosition r;
    return stored(r);
  }

  // Declared before `file`, so it is destroyed after it: the file object goes first, then the
  // directory is removed.
  LearningDir dir;
  std::unique_ptr<PositionLearningFile> file;
  LearningOptions saved;
  Board board;
};

// With three entries the last search is compared with the one two entries before it, the same
// side's previous move: 30 - 0 is above the limit of 21. Depth is stored times 12 (8 gives 96),
// and the log shows the score divided by 64 (30 / 64 = 0.47).
TEST_F(learning, JumpOfTheSecondSearchIsStoredWithItsMove) {
  TestLog log;
  log.searched(0, 8).searched(0, 0).searched(30, 8, move("e2", "e4"));
  learn_after_move(log, board, 0);
  LearnedPosition r;
  ASSERT_TRUE(stored(r));
  EXPECT_EQ(r.score, 30);
  EXPECT_EQ(r.depth, 96);
  EXPECT_EQ(r.flags, 0x22);
  EXPECT_EQ(r.from, square_from_text("e2"));
  EXPECT_EQ(r.to, square_from_text("e4"));
  EXPECT_EQ(r.promotion, NoPiece);
  EXPECT_EQ(log.text(), "learning position, score =  +0.47 depth = 8\n");
}

// Here c is the number of log entries. In the last case 40 - 20 = 20 is too small a jump, and the
// jump of 40 from five back does not count because that entry is a book move.
TEST_F(learning, NothingIsStoredOutsideTheRules) {
  struct Case { const char* what; TestLog log; };
  TestLog longGame;
  for (int i = 0; i < 58; ++i) longGame.searched(0, 8);
  longGame.searched(0, 8).searched(0, 8).searched(500, 8);  // c = 61
  const Case cases[] = {
      {"depth 7 is not above the minimum", TestLog().searched(0, 8).searched(0, 0).searched(30, 7)},
      {"c = 61", longGame},
      {"c = 2", TestLog().searched(0, 8).searched(300, 8)},
      {"the move came from the book", TestLog().searched(0, 8).searched(0, 0).fromBook()},
      {"the move three back came from the book", TestLog().fromBook().searched(0, 0).searched(300, 8)},
      {"a jump of 21 is not above 21", TestLog().searched(9, 8).searched(0, 0).searched(30, 8)},
      {"five back came from the book", TestLog().fromBook().searched(0, 0).searched(20, 8).searched(0, 0).searched(40, 8)},
  };
  for (const Case& c : cases) {
    // The cases are const, while learning writes to its log, so each works on a copy.
    TestLog log = c.log;
    learn_after_move(log, board, 0);
    EXPECT_FALSE(stored()) << c.what;
    EXPECT_EQ(log.text(), "") << c.what;
  }
  // These scores do lead to a store in the first test; only the switched-off option prevents it
  // here.
  TestLog log;
  log.searched(0, 8).searched(0, 0).searched(30, 8);
  options.learning.position_learning = 0;
  learn_after_move(log, board, 0);
  EXPECT_FALSE(stored()) << "position learning off";
}

// 50 * 64 / 100 = 32, and 32 * 64 / 100 = 20 after truncation. A change of 20 is therefore not
// enough, while a drop of 21 is: the size of the change counts, and the stored score keeps its
// sign.
TEST_F(learning, ThresholdFromTheSettingsFileIsScaledTwice) {
  options.set("learning.position_learning.threshold", "50");  // held as 32, compared as 20
  TestLog small;
  small.searched(0, 8).searched(0, 0).searched(20, 8);
  learn_after_move(small, board, 0);
  EXPECT_FALSE(stored());
  TestLog jump;
  jump.searched(0, 8).searched(0, 0).searched(-21, 8);
  learn_after_move(jump, board, 0);
  LearnedPosition r;
  ASSERT_TRUE(stored(r));
  EXPECT_EQ(r.score, -21);
}

// Against three back the change is only 45 - 40 = 5; against five back it is 45, which is enough.
TEST_F(learning, SearchFiveBackCountsToo) {
  TestLog log;
  log.searched(0, 8).searched(0, 0).searched(40, 8).searched(0, 0).searched(45, 9);
  learn_after_move(log, board, 0);
  LearnedPosition r;
  ASSERT_TRUE(stored(r));
  EXPECT_EQ(r.depth, 108);
  EXPECT_EQ(log.text(), "learning position, score =  +0.70 depth = 9\n");
}

// The white king stands in check from the rook on e2, which adds 0x40 to the usual 0x22. The
// repetition count passed in selects the code mixed into the key, so a lookup with count 0 must
// miss.
TEST_F(learning, CheckSetsItsFlagAndRepetitionsTheKey) {
  ASSERT_TRUE(parse_fen(board, "4k3/8/8/8/8/8/4r3/4K3 w - - 0 1"));
  TestLog log;
  log.searched(0, 8).searched(0, 0).searched(-400, 8, move("e1", "e2"));
  learn_after_move(log, board, 1);
  LearnedPosition r;
  EXPECT_FALSE(stored(r, 0));
  ASSERT_TRUE(stored(r, 1));
  EXPECT_EQ(r.key, board.hashCode() ^ rep_codes[1]);
  EXPECT_EQ(r.flags, 0x62);
}

}  // namespace
