// The tablebase job of the search files: where it looks by default, and the
// draw offers that the tables decide.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/draw_offer.h"
#include "frontend/search_files.h"
#include "platform/program_path.h"
#include "search/driver.h"
#include "tablebase/tablebase.h"
#include "tests/frontend/game_fixture.h"
#include "tests/support/temp_path.h"

namespace {

// Checks how init_search_files finds and loads endgame tables, and how accept_draw uses them. The
// fixture moves program_path into an empty temporary directory, so the default location can be
// filled by the test. Loading sets the global tb_max_men, which TearDown clears along with
// restoring the path.
const std::string fixtures = std::string(TAVRIN_TB_FIXTURES) + "/plain";

class tablebase_files : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    saved_path = program_path;
    dir = test_temp_path("engine");
    // Files from an earlier run would otherwise be found as tables.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    program_path = dir + "/tavrin";
    options.book.book_enabled = 0;
  }
  void TearDown() override {
    program_path = saved_path;
    tb_max_men = 0;
    GameFixture::TearDown();
  }
  std::string saved_path, dir;
};

TEST_F(tablebase_files, EmptyLocationMeansTBBesideTheProgram) {
  std::filesystem::create_directories(dir + "/TB");
  for (const char* name : {"krk.nbw", "krk.nbb"}) std::filesystem::copy_file(fixtures + "/" + name, dir + "/TB/" + name);
  init_search_files();
  EXPECT_EQ(options.search.tablebase_location, dir + "/TB");
  // King and rook against king is three men.
  EXPECT_EQ(tb_max_men, 3);
  int score;
  Board krk;
  ASSERT_TRUE(parse_fen(krk, "8/8/1R6/8/8/2k5/8/7K w - - 0 1"));
  EXPECT_TRUE(tb_probe(krk, score, 0));
  // 10001 - 32 = 9969: two half-moves are taken off for each move to mate.
  EXPECT_EQ(score, 10001 - 2 * 16);  // mate in 16
}

TEST_F(tablebase_files, DrawOffersFollowTheTables) {
  options.search.tablebase_location = fixtures;
  init_search_files();
  ASSERT_EQ(tb_max_men, 4);
  struct Case {
    const char* fen;
    bool tables, accepted;
  } cases[] = {
      {"8/3k4/8/3K4/3P4/8/8/8 w - - 0 1", true, true},    // drawn
      {"3k4/8/3K4/3P4/8/8/8/8 w - - 0 1", true, false},   // won
      {"8/3k4/8/3K4/3P4/8/8/8 w - - 0 1", false, false},
      {"3k4/8/3K4/3P4/8/8/8/8 w - - 0 1", false, false},
  };
  for (const Case& c : cases) {
    // Switched after loading, so the same loaded tables are consulted or ignored. With last_score
    // at 300 throughout, the drawn row is accepted only through the tables.
    options.search.use_tablebases = c.tables;
    set_position(c.fen);
    computer_plays_white = true;
    last_score = 300;
    computer_time = opponent_time = 12000;
    EXPECT_EQ(accept_draw(board), c.accepted) << c.fen << " tables " << c.tables;
  }
}

}  // namespace
