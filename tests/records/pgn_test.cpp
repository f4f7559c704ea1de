// The PGN writer: tags, movetext wrapping, the result and the games file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "board/move_list.h"
#include "config/engine_state.h"
#include "config/game_facts.h"
#include "config/options.h"
#include "records/pgn.h"
#include "tests/support/temp_path.h"

namespace {

// The records carry nothing but their text, so these tests depend on what the writer does with the
// strings and not on legal moves or positions.
MoveArray moves_with_texts(const std::vector<std::string>& texts) {
  MoveArray moves;
  for (const std::string& t : texts) {
    MoveRecord record;
    record.text = t;
    moves.append(record);
  }
  return moves;
}

// Writes a game without tags and returns what follows the blank line, so that the expected texts
// start at the first move number.
std::string movetext(const MoveArray& moves, const std::string& result) {
  std::ostringstream out;
  TagList none;
  EXPECT_TRUE(write_pgn_game(out, moves, result, none));
  std::string text = out.str();
  EXPECT_EQ(text.substr(0, 1), "\n");  // the empty line after the (absent) tags
  return text.substr(1);
}

// Keeps the line end of the last tag and leaves out the blank line after it.
std::string tags_of(const std::string& game) { return game.substr(0, game.find("\n\n") + 1); }

// A token joins the line while the line's length plus its own, without the blank between them,
// stays below 69. Here 33 + 35 = 68 fits and 33 + 36 = 69 does not. The result follows its own
// rule and, when moved to a new line, keeps its leading blank.
TEST(pgn, MoveTokensWrapBelowSixtyNineColumns) {
  const std::string first(30, 'x');  // "1. " + 30: a line of 33
  // 33 + blank + 35 makes a line of 69; one more character starts a new line.
  EXPECT_EQ(movetext(moves_with_texts({first, std::string(35, 'y')}), "*"),
            "1. " + first + " " + std::string(35, 'y') + "\n *\n");
  EXPECT_EQ(movetext(moves_with_texts({first, std::string(36, 'y')}), "*"),
            "1. " + first + "\n" + std::string(36, 'y') + " *\n");
  // The move number counts, the blank before it does not: after a line of
  // 36, "2. " + 29 still joins it (a line of 69), "2. " + 30 does not.
  EXPECT_EQ(movetext(moves_with_texts({first, "e5", std::string(29, 'z')}), "*"),
            "1. " + first + " e5 2. " + std::string(29, 'z') + "\n *\n");
  // The number and its move wrap as one token: "2. " + 30 is 33, and 36 + 33 = 69 is too long, so
  // "2." is not left behind at the end of the line.
  EXPECT_EQ(movetext(moves_with_texts({first, "e5", std::string(30, 'z')}), "*"),
            "1. " + first + " e5\n2. " + std::string(30, 'z') + " *\n");
}

// For the result the blank is counted and the limit is 70. The marker and its comment move to the
// next line together, never split between them.
TEST(pgn, ResultStaysOnTheLastLineBelowSeventyColumns) {
  const MoveArray moves = moves_with_texts({std::string(30, 'x')});  // line of 33
  const std::string fits = "1-0 {" + std::string(29, 'c') + "}";      // 33 + 1 + 35 = 69
  const std::string spills = "1-0 {" + std::string(30, 'c') + "}";    // 70
  EXPECT_EQ(movetext(moves, fits), "1. " + std::string(30, 'x') + " " + fits + "\n");
  EXPECT_EQ(movetext(moves, spills), "1. " + std::string(30, 'x') + "\n " + spills + "\n");
}

// Numbers come from the place in the list, not from the side to move: the first and third entries
// get them even though Black began.
TEST(pgn, BlackFirstStillNumberedOne) {
  EXPECT_EQ(movetext(moves_with_texts({"Kf7", "Kd2", "Ke6"}), "*"), "1. Kf7 Kd2 2. Ke6 *\n");
}

// The result string may be a marker alone or a marker with one closing comment. Anything else
// after the marker is cut from the movetext, and a string that does not begin with a marker counts
// as "*". The tag holds the bare marker.
TEST(pgn, ResultTagAndMovetextEnd) {
  struct Case {
    const char* result;
    const char* tag;
    const char* end;
  } cases[] = {
      {"1-0 {White mates}", "1-0", "1-0 {White mates}"},
      {"", "*", "*"},
      {"0-1", "0-1", "0-1"},
      {"1/2-1/2 {Repetition}", "1/2-1/2", "1/2-1/2 {Repetition}"},
      {"foo", "*", "*"},              // not a result: the game stays unfinished
      {"1-0 {x} y", "1-0", "1-0"},    // text after the comment is dropped
      {"1-0 foo", "1-0", "1-0"},      // no comment: only the marker
      {" 1-0", "*", "*"},
      {"1-0 {a} {b}", "1-0", "1-0"},
  };
  const MoveArray moves = moves_with_texts({"e4"});
  for (const Case& c : cases) {
    std::ostringstream out;
    TagList extra;
    add_tag(extra, "Date", "2026.01.02");
    ASSERT_TRUE(build_pgn_tags(out, moves, 1, c.result, extra));
    const std::string game = out.str();
    EXPECT_NE(game.find(std::string("[Result \"") + c.tag + "\"]\n"), std::string::npos) << c.result;
    // The text after the first blank line is compared whole, so leftovers from the result string
    // would show up here.
    EXPECT_EQ(game.substr(game.find("\n\n") + 2), std::string("1. e4 ") + c.end + "\n") << c.result;
  }
}

// Extra tags named like a roster tag replace its default in the roster's own place; the others
// follow Result in the order they were added. Quotes and backslashes in a value get a backslash in
// front.
TEST(pgn, RosterDefaultsAndExtraTagsInPlace) {
  TagList extra;
  add_tag(extra, "Site", "chess.example.org");
  add_tag(extra, "White", "Opp \"The\" C:\\x");
  add_tag(extra, "WhiteElo", "2100");
  add_tag(extra, "TimeControl", "300+0");
  std::ostringstream out;
  // The 0 says that the engine does not play White, so its name becomes the default for Black.
  ASSERT_TRUE(build_pgn_tags(out, moves_with_texts({"d4"}), 0, "", extra));
  std::string tags = tags_of(out.str());
  // No date is given, so the value depends on the day of the run: its form is checked first, then
  // it is replaced by a fixed letter for the full comparison.
  std::regex date("\\[Date \"\\d{4}\\.\\d\\d\\.\\d\\d\"\\]");
  EXPECT_TRUE(std::regex_search(tags, date)) << tags;
  tags = std::regex_replace(tags, date, "[Date \"D\"]");
  EXPECT_EQ(tags,
            "[Event \"?\"]\n"
            "[Site \"chess.example.org\"]\n"
            "[Date \"D\"]\n"
            "[Round \"?\"]\n"
            "[White \"Opp \\\"The\\\" C:\\\\x\"]\n"
            "[Black \"Tavrin 10.3 QX\"]\n"
            "[Result \"*\"]\n"
            "[WhiteElo \"2100\"]\n"
            "[TimeControl \"300+0\"]\n");
}

// Names are compared with case. A failed search also empties the output string, so a caller can't
// go on with the value it held before.
TEST(pgn, FindTagTakesTheFirstExactMatch) {
  TagList tags;
  add_tag(tags, "Site", "a");
  add_tag(tags, "Site", "b");
  std::string value = "old";
  EXPECT_TRUE(find_tag(tags, "Site", value));
  EXPECT_EQ(value, "a");
  EXPECT_FALSE(find_tag(tags, "site", value));
  EXPECT_EQ(value, "");
}

// The games file: the front end's tags, games appended without a blank
// line between them, and nothing written when there is nothing to save.
class pgn_file : public testing::Test {
 protected:
  void SetUp() override {
    path = test_temp_path("pgn");
    std::remove(path.c_str());
    game_file_name = path;
    moves = moves_with_texts({"e4", "e5", "Nf3"});
    // The global points into the fixture, which is why TearDown clears it before the members are
    // destroyed.
    game_moves = &moves;
  }
  // These settings are globals shared with the other tests, so a value left here would change the
  // tags or the saving of later games.
  void TearDown() override {
    game_moves = nullptr;
    uci_mode = 0;
    options.store_games = 1;
    opponent_name.clear();
    computer_plays_white = false;
    setboard_fen.clear();
    std::remove(path.c_str());
  }
  std::string contents() const {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string path;
  MoveArray moves;
};

// Two equal saves must give the same text twice with nothing in between: the first game stays and
// the second starts right after its last line end. The set-up position appears as a FEN tag after
// Result.
TEST_F(pgn_file, SavesTheFrontEndTagsAndAppends) {
  computer_plays_white = true;
  opponent_name = "Fairy-Max 5.0b";
  setboard_fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  save_game();
  save_game();
  // Replaces the date in both games, as regex_replace changes every match.
  std::string text = std::regex_replace(contents(), std::regex("Date \"[^\"]*\""), "Date \"D\"");
  const std::string game =
      "[Event \"?\"]\n[Site \"?\"]\n[Date \"D\"]\n[Round \"?\"]\n[White \"Tavrin 10.3 QX\"]\n"
      "[Black \"Fairy-Max 5.0b\"]\n[Result \"*\"]\n"
      "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n"
      "[TimeControl \"300+0\"]\n\n1. e4 e5 2. Nf3 *\n";
  EXPECT_EQ(text, game + game);
}

// Three separate reasons not to save: UCI mode, storing turned off and a game without moves. Each
// setting is put back before the next call, so one reason at a time has to stop the save.
TEST_F(pgn_file, NothingToSave) {
  uci_mode = 1;
  save_game();
  uci_mode = 0;
  options.store_games = 0;
  save_game();
  options.store_games = 1;
  MoveArray empty;
  game_moves = &empty;
  save_game();
  std::ifstream in(path);
  EXPECT_FALSE(in.is_open());
}

}  // namespace
