// The commands that act during a search and the services behind "draw",
// "hint", "edit", "undo" and "option": the monitor's table against a fake
// search, the draw decision, edit mode from a text, the take-back and the
// option text; pondering through a real search fed from a pipe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "board/legal_move.h"
#include "board/move_list.h"
#include "board/notation.h"
#include "config/engine_state.h"
#include "config/options.h"
#include "frontend/check_command.h"
#include "frontend/commands.h"
#include "frontend/draw_offer.h"
#include "frontend/edit_mode.h"
#include "frontend/execute_move.h"
#include "frontend/game_state.h"
#include "frontend/globals.h"
#include "frontend/hint.h"
#include "frontend/option_line.h"
#include "frontend/pending.h"
#include "frontend/ponder.h"
#include "frontend/search_output.h"
#include "frontend/send_move.h"
#include "frontend/undo_move.h"
#include "platform/input.h"
#include "platform/output.h"
#include "records/log.h"
#include "search/driver.h"
#include "search/search_controller.h"
#include "tests/frontend/game_fixture.h"

namespace {

class FakeSearch : public RunningSearch {
 public:
  void setTalkLevel(int level) override { calls += "talk " + std::to_string(level) + ";"; }
  void setTimeLimits(int64_t target, int64_t extra) override {
    calls += "time " + std::to_string(target) + " " + std::to_string(extra) + ";";
  }
  void leaveBackground() override { calls += "leave;"; }
  std::string calls;
};

class commands : public GameFixture {
 protected:
  // The stop flag the monitor gives the line.
  int run_monitor(const char* line) {
    int stop = -1;
    check_command(line, &stop, fake);
    return stop;
  }
  std::vector<std::string> queued() const { return {pending_list.begin(), pending_list.end()}; }

  FakeSearch fake;
};

// The suites by subject, on the same fixture.
class monitor : public commands {};
class drawoffer : public commands {};
class editmode : public commands {};
class undo : public commands {};
class optionline : public commands {};
class ponder_monitor : public commands {};

TEST_F(monitor, Rows) {
  struct Case {
    const char* line;
    int stop;
    bool queued;
    const char* printed;
  } cases[] = {
      {"quit", 1, true, ""},          {"end", 1, true, ""},          {"test x.epd 5", 1, true, ""},
      {"new", 1, true, ""},           {"?", 1, false, ""},           {"ping 3", 0, true, ""},
      {"hint", 0, false, ""},         {"depth", 0, false, ""},       {"savegame", 0, false, ""},
      {"remove", 1, true, ""},        {"undo", 1, true, ""},         {"resign", 1, true, ""},
      {"result 1-0", 1, true, ""},    {"draw", 0, false, ""},        {"edit", 1, true, ""},
      {"setboard 8/8 w", 1, true, ""}, {"analyze", 1, true, ""},     {"go", 1, true, ""},
      {"exit", 1, true, ""},          {"bk", 0, false, ""},          {"white", 1, true, ""},
      {"black", 1, true, ""},         {"playother", 1, true, ""},    {"bogus x", 0, false, ""},
      {"force", 1, false, ""},        {"accepted san", 0, false, ""}, {"computer x", 0, false, ""},
      {"xyzzy", 0, false, ""},        {"usermove", 0, false, ""},    {"usermove ", 0, false, ""},
      {"quitx", 0, false, ""},        {"newx", 0, false, ""},        {"", 0, false, ""},
  };
  for (const Case& c : cases) {
    pending_list.clear();
    output.clear();
    EXPECT_EQ(run_monitor(c.line), c.stop) << c.line;
    EXPECT_EQ(queued(), c.queued ? std::vector<std::string>{c.line} : std::vector<std::string>{}) << c.line;
    EXPECT_EQ(output, c.printed) << c.line;
  }
  EXPECT_EQ(fake.calls, "");
  EXPECT_EQ(force_mode, 1);
  EXPECT_EQ(game_over, 1);
}

TEST_F(monitor, SettingsActAtOnce) {
  analyze_mode = 1;
  EXPECT_EQ(run_monitor("quit"), 1);
  EXPECT_EQ(analyze_mode, 0);
  struct Case {
    const char* line;
  } lines[] = {{"computer"}, {"level 40 0:30 2"}, {"time 1500"}, {"otim 1234"}, {"otime 99"}, {"post"},
               {"easy"},     {"name Fairy Max"},  {"rating 2100 1900"}, {"option search.can_resign=false"}};
  for (const Case& c : lines) EXPECT_EQ(run_monitor(c.line), 0) << c.line;
  EXPECT_TRUE(pending_list.size() == 1);  // the "quit" only
  EXPECT_EQ(opponent_is_computer, 1);
  EXPECT_EQ(time_control_moves, 40);
  EXPECT_EQ(time_control_base, 3000);
  EXPECT_EQ(time_increment, 200);
  EXPECT_EQ(search_type, TimedSearch);
  EXPECT_EQ(computer_time, 1500);
  EXPECT_EQ(opponent_time, 1234);  // "otime 99" is read from its letter e: nothing
  EXPECT_EQ(post_mode, 1);
  EXPECT_TRUE(easy_mode);
  EXPECT_EQ(opponent_name, "Fairy Max");
  EXPECT_EQ(computer_rating, 2100);
  EXPECT_EQ(opponent_rating, 1900);
  EXPECT_EQ(options.search.can_resign, 0);
  // Lines shorter than their argument's offset read nothing and change nothing.
  for (const char* line : {"level", "st ", "sd ", "time", "otim", "rating", "option", "name", "ping"})
    EXPECT_EQ(run_monitor(line), 0) << line;
  EXPECT_EQ(time_control_moves, 40);
  EXPECT_EQ(computer_time, 1500);
  EXPECT_EQ(opponent_time, 1234);
  EXPECT_EQ(computer_rating, 2100);
  EXPECT_EQ(opponent_name, "");
  EXPECT_EQ(search_type, FixedDepth);  // "sd " still chooses the fixed depth
  EXPECT_EQ(run_monitor("st 2.5"), 0);
  EXPECT_EQ(fixed_time, 250);
  EXPECT_EQ(search_type, FixedTime);
  EXPECT_EQ(run_monitor("nopost"), 0);
  EXPECT_EQ(run_monitor("hard"), 0);
  EXPECT_EQ(post_mode, 0);
  EXPECT_FALSE(easy_mode);
  EXPECT_EQ(fake.calls, "");
}

TEST_F(monitor, AnswersStatusAndPingWhileTheSearchCannotEnd) {
  search_stats.clear();
  search_stats.elapsedTime = 150;
  search_stats.nodes = 12345;
  search_stats.depth = 7;
  search_stats.movesLeft = 3;
  search_stats.rootMoves = 20;
  EXPECT_EQ(run_monitor("."), 0);
  EXPECT_EQ(output, "stat01: 150 12345 7 3 20\n");
  output.clear();
  pondering = 1;
  EXPECT_EQ(run_monitor("ping 7"), 0);
  pondering = 0;
  analyze_mode = 1;
  EXPECT_EQ(run_monitor("ping 9"), 0);
  EXPECT_EQ(output, "pong 7\npong 9\n");
  EXPECT_TRUE(pending_list.empty());
  // After a ponder hit the search is the engine's own: the pong follows its move.
  analyze_mode = 0;
  pondering = 1;
  ponder_hit = true;
  EXPECT_EQ(run_monitor("ping 8"), 0);
  EXPECT_EQ(queued(), std::vector<std::string>{"ping 8"});
  search_stats.clear();
}

TEST_F(monitor, MovePath) {
  struct Case {
    const char* line;
    int stop;
    const char* queued;  // "" when dropped
  } cases[] = {
      {"e2e4", 1, "e2e4"},          {"usermove e2e4", 1, "e2e4"}, {"12. Nf3", 1, "Nf3"},
      {"12... Nf3 x", 1, "Nf3"},    {"Nf3", 1, "Nf3"},            {"usermove", 0, ""},
      {"123", 0, ""},               {"hello", 0, ""},             {"usermove O-O", 1, "O-O"},
  };
  for (const Case& c : cases) {
    pending_list.clear();
    EXPECT_EQ(run_monitor(c.line), c.stop) << c.line;
    EXPECT_EQ(queued(), *c.queued ? std::vector<std::string>{c.queued} : std::vector<std::string>{}) << c.line;
  }
  EXPECT_EQ(last_move.low, parse_move(board, "O-O").low);
  EXPECT_EQ(fake.calls, "");
}

TEST_F(ponder_monitor, HitAndMiss) {
  const Move e4 = parse_move(board, "e4");
  execute_move(board, e4);
  predicted_move = parse_move(board, "e5");
  pondering = 1;
  // Another move: queued, the ponder search stops.
  EXPECT_EQ(run_monitor("usermove c7c5"), 1);
  EXPECT_EQ(queued(), std::vector<std::string>{"c7c5"});
  EXPECT_FALSE(ponder_hit);
  EXPECT_EQ(check_pending(board), 2);
  pending_list.clear();
  // The predicted reply: made on the game board, the search goes on as the
  // engine's own with the target of the clocks, told to stop short of it.
  search_type = FixedTime;
  fixed_time = 250;
  EXPECT_EQ(run_monitor("usermove e7e5"), 0);
  EXPECT_TRUE(pending_list.empty());
  EXPECT_TRUE(ponder_hit);
  EXPECT_EQ(fake.calls, "time 225 0;talk 2;leave;");
  EXPECT_EQ(time_target, 250);
  EXPECT_EQ(board[Square(28)], make_piece(Pawn, Black));  // e5
  EXPECT_EQ(game_moves->size(), 2);
  EXPECT_EQ(game_moves->last().text, "e5");
  EXPECT_EQ(output, "");  // no echo of the move
  // A depth-limited search keeps its limit; force mode makes every move wait.
  fake.calls.clear();
  search_type = FixedDepth;
  predicted_move = parse_move(board, "Nf3");
  EXPECT_EQ(run_monitor("g1f3"), 0);
  EXPECT_EQ(fake.calls, "talk 2;leave;");
  force_mode = 1;
  predicted_move = parse_move(board, "Nc6");
  EXPECT_EQ(run_monitor("b8c6"), 1);
  EXPECT_EQ(queued(), std::vector<std::string>{"b8c6"});
}

TEST_F(drawoffer, Cases) {
  struct Case {
    const char* fen;
    bool engineWhite;
    int score, increment, ownTime, otherTime, ownRating, otherRating;
    bool accepted;
  } cases[] = {
      // No score yet.
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true, 10000, 0, 12000, 12000, 0, 0, false},
      // The opponent short of time without increment: 50 s against 120 s.
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true, 0, 0, 12000, 5000, 0, 0, false},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true, 0, 2, 12000, 5000, 0, 0, true},
      // A lone king, a king with a minor piece: whatever the score.
      {"3qk3/8/8/8/8/8/8/4K3 w - - 0 1", true, 300, 0, 12000, 12000, 0, 0, true},
      {"3qk3/8/8/8/8/8/8/2B1K3 w - - 0 1", true, 300, 0, 12000, 12000, 0, 0, true},
      {"3qk3/8/8/8/8/8/8/1NB1K3 w - - 0 1", true, 300, 0, 12000, 12000, 0, 0, false},
      {"4k3/4p3/8/8/8/8/8/4K3 w - - 0 1", false, 300, 0, 12000, 12000, 0, 0, false},
      // Pawnless with equal material and a score below 64.
      {"3rk3/8/8/8/8/8/8/3RK3 w - - 0 1", true, 63, 0, 12000, 12000, 0, 0, true},
      {"3rk3/8/8/8/8/8/8/3RK3 w - - 0 1", true, 64, 0, 12000, 12000, 0, 0, false},
      {"3rk3/8/8/8/8/8/8/3QK3 w - - 0 1", true, -100, 0, 12000, 12000, 0, 0, false},  // no ratings
      // Ratings: d = 0 takes the draw below -48, d = +300 at -48 too (the
      // draw score is 0 without a controller), d = -300 below -144.
      {"3rk3/4p3/8/8/8/8/4P3/3RK3 w - - 0 1", true, -49, 0, 12000, 12000, 2000, 2000, true},
      {"3rk3/4p3/8/8/8/8/4P3/3RK3 w - - 0 1", true, -48, 0, 12000, 12000, 2000, 2000, false},
      {"3rk3/4p3/8/8/8/8/4P3/3RK3 w - - 0 1", true, 47, 0, 12000, 12000, 2000, 2300, true},
      {"3rk3/4p3/8/8/8/8/4P3/3RK3 w - - 0 1", true, 48, 0, 12000, 12000, 2000, 2300, false},
      {"3rk3/4p3/8/8/8/8/4P3/3RK3 w - - 0 1", true, -145, 0, 12000, 12000, 2300, 2000, true},
      {"3rk3/4p3/8/8/8/8/4P3/3RK3 w - - 0 1", true, -144, 0, 12000, 12000, 2300, 2000, false},
  };
  options.search.use_tablebases = 0;
  for (const Case& c : cases) {
    set_position(c.fen);
    computer_plays_white = c.engineWhite;
    last_score = c.score;
    time_increment = c.increment;
    computer_time = c.ownTime;
    opponent_time = c.otherTime;
    computer_rating = c.ownRating;
    opponent_rating = c.otherRating;
    EXPECT_EQ(accept_draw(board), c.accepted) << c.fen << " score " << c.score << " d "
                                              << c.otherRating - c.ownRating;
  }
}

TEST_F(drawoffer, ThresholdFollowsTheRatings) {
  // The rule at the boundary, for a range of rating differences: accepted
  // exactly when -last_score exceeds 48 - 64 d / 200, held within [-64, 192].
  set_position("3rk3/4p3/8/8/8/8/4P3/3RK3 w - - 0 1");
  computer_plays_white = true;
  options.search.use_tablebases = 0;
  computer_rating = 2000;
  for (int d : {-1000, -400, -300, -1, 0, 1, 299, 300, 600, 1000}) {
    opponent_rating = 2000 + d;
    int t = 48 - (64 * d) / 200;
    t = d <= 0 ? std::min(192, t) : std::max(-64, t);
    last_score = -t - 1;
    EXPECT_TRUE(accept_draw(board)) << d;
    last_score = -t;
    EXPECT_FALSE(accept_draw(board)) << d;
  }
}

TEST_F(editmode, SetsThePositionAndCastling) {
  std::istringstream in("#\nKe1\nRa1\nc\nKe8\n.\nKd4\n");
  edit_board(in, board);
  Board fen;
  ASSERT_TRUE(parse_fen(fen, "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1"));
  EXPECT_EQ(board.state.castleStatus[White], CanCastleQueenSide);
  EXPECT_EQ(board.state.castleStatus[Black], CantCastle);
  EXPECT_EQ(board.hashCode(), fen.hashCode());
  EXPECT_EQ(board.getMaterial(White).value, fen.getMaterial(White).value);
  EXPECT_EQ(board.kingSquare(Black), 4);
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, "Kd4");  // nothing is read after "."

  // Junk and long lines are ignored whole; "x<square>", a piece without a
  // square and the end of the text end nothing early.
  const std::string longLine = std::string(79, 'x') + "Qd4" + std::string(118, 'x');
  std::istringstream junk("white\nKe1\nRh1\nRa1\nblack\nKe8\nrh8\nxe1\nQ\nQz9\nhello\n" + longLine + "\nk\n");
  edit_board(junk, board);
  ASSERT_TRUE(parse_fen(fen, "4k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1"));
  EXPECT_EQ(board.hashCode(), fen.hashCode());
  EXPECT_EQ(board.state.castleStatus[White], CanCastleBoth);
  EXPECT_EQ(board.state.castleStatus[Black], CanCastleKingSide);

  std::istringstream away("Kd1\nRa1\nRh1\nc\nKe8\nRa8\n.\n");
  edit_board(away, board);
  EXPECT_EQ(board.state.castleStatus[White], CantCastle);
  EXPECT_EQ(board.state.castleStatus[Black], CanCastleQueenSide);
}

// A position no game can reach never gets past edit mode: the board stays
// as it was before "edit", en-passant square and history included.
TEST_F(editmode, RefusesImpossiblePositions) {
  const char* refused[] = {
      "#\nKe1\nRe2\nc\nKe8\nPa7\n.\n",                                     // Black, not to move, in check
      "#\nQg8\nKf5\nQd1\nc\nPf7\nQg6\nKc3\nKg3\nPg2\nBb1\n.\n",         // two Black kings
      "#\nKe1\nc\n.\n",                                                   // no Black king
      "#\nKe1\nPd8\nc\nKe8\n.\n",                                          // a pawn on the last rank
      "#\nKe1\nPa2\nPb2\nPc2\nPd2\nPe2\nPf2\nPg2\nPh2\nPa3\nPb3\nPc3\nPd3\nPe3\nPf3\nPg3\nPh3\n"
      "c\nKe8\n.\n",                                                        // 17 White men
  };
  execute_move(board, parse_move(board, "e4"));
  execute_move(board, parse_move(board, "d5"));
  for (const char* text : refused) {
    const Board before = board;
    std::istringstream in(text);
    EXPECT_FALSE(edit_board(in, board)) << text;
    EXPECT_EQ(board.hashCode(), before.hashCode()) << text;
    EXPECT_EQ(board.enPassantSq(), before.enPassantSq()) << text;
    EXPECT_EQ(board.repetitionCount(), before.repetitionCount()) << text;
  }
}

// An edited position has no en-passant square: after 1.e4 a6 2.e5 d5 the
// pawn on e5 cannot take toward d6 once the board is set up anew.
TEST_F(editmode, ClearsTheEnPassantSquare) {
  for (const char* m : {"e4", "a6", "e5", "d5"}) execute_move(board, parse_move(board, m));
  ASSERT_NE(board.enPassantSq(), InvalidSquare);
  std::istringstream in("#\nKa1\nPe5\nc\nKh8\n.\n");
  ASSERT_TRUE(edit_board(in, board));
  EXPECT_EQ(board.enPassantSq(), InvalidSquare);
  Board fen;
  ASSERT_TRUE(parse_fen(fen, "7k/8/8/4P3/8/8/8/K7 w - - 0 1"));
  EXPECT_EQ(board.hashCode(), fen.hashCode());
  EXPECT_TRUE(parse_move(board, "e5d6").isNull());
  EXPECT_TRUE(find_legal_move(board, coord_text_to_move(board, "e5d6", White)).isNull());
}

TEST_F(undo, KeepsBoardLogAndMoveListInStep) {
  undo_game_move(board);  // at the start: nothing
  EXPECT_EQ(game_log->current(), 0u);
  const Board start = board;
  execute_move(board, parse_move(board, "e4"));
  const Board afterE4 = board;
  execute_move(board, parse_move(board, "e5"));
  game_over = 1;
  last_stats.depth = 5;
  undo_game_move(board);
  EXPECT_EQ(board.hashCode(), afterE4.hashCode());
  EXPECT_EQ(game_log->current(), 1u);
  EXPECT_EQ(game_moves->size(), 1);
  EXPECT_EQ(move_image, "e4");
  EXPECT_EQ(last_move.low, parse_move(start, "e4").low);
  EXPECT_EQ(game_over, 0);
  EXPECT_EQ(last_stats.depth, 0u);
  undo_game_move(board);
  EXPECT_EQ(board.hashCode(), start.hashCode());
  EXPECT_EQ(board.state.castleStatus[White], start.state.castleStatus[White]);
  EXPECT_EQ(move_image, "");
  EXPECT_TRUE(last_move.isNull());
  EXPECT_EQ(game_moves->size(), 0);

  // After "result" the move list is empty while the log holds the game.
  execute_move(board, parse_move(board, "d4"));
  do_command("result 1-0", board);
  const uint64_t hash = board.hashCode();
  undo_game_move(board);
  EXPECT_EQ(board.hashCode(), hash);
  EXPECT_EQ(game_log->current(), 1u);
}

TEST_F(undo, RemoveTakesBackTwoMoves) {
  force_mode = 1;
  const Board start = board;
  for (const char* line : {"e2e4", "e7e5", "remove"}) do_command(line, board);
  EXPECT_EQ(board.hashCode(), start.hashCode());
  EXPECT_EQ(game_moves->size(), 0);
  EXPECT_EQ(game_log->current(), 0u);
}

TEST_F(optionline, Pairs) {
  set_option_line("search.can_resign=false search.hash_table_size=64");
  EXPECT_EQ(options.search.can_resign, 0);
  EXPECT_EQ(options.search.hash_table_size, 64);
  set_option_line("search.can_resign=true   search.hash_table_size=x");
  EXPECT_EQ(options.search.can_resign, 1);
  EXPECT_EQ(options.search.hash_table_size, 64);
  // A text without "=" ends the reading; unknown names are passed over.
  set_option_line("other=1 search.can_resign=false stop search.hash_table_size=10");
  EXPECT_EQ(options.search.can_resign, 0);
  EXPECT_EQ(options.search.hash_table_size, 64);
  set_option_line("");
  EXPECT_EQ(options.search.can_resign, 0);
  // Names and values of any length, nothing cut.
  set_option_line(std::string(500, 'n') + "=1 search.hash_table_size=" + std::string(3, '7'));
  EXPECT_EQ(options.search.hash_table_size, 777);
}

TEST_F(monitor, HintFromTheLastLine) {
  std::snprintf(last_stats.pvText, sizeof last_stats.pvText, "e4 e5 Nf3 ");
  show_hint(board);
  last_stats.pvText[0] = '\0';
  show_hint(board);  // no source and no controller: nothing
  std::snprintf(last_stats.pvText, sizeof last_stats.pvText, "e4");
  show_hint(board);
  EXPECT_EQ(output, "Hint: e5\n");
}

// Pondering through a real search whose input is a pipe.  The monitor
// notes the game's move list each time a line arrives, then hands the line
// on as the engine does.
std::vector<std::string> texts_during_search;

void noting_monitor(const char* line, int* stop) {
  texts_during_search.clear();
  for (int i = 0; i < game_moves->size(); ++i) texts_during_search.push_back((*game_moves)[i].text);
  check_command(line, stop);
}

class ponder : public commands {
 protected:
  void SetUp() override {
    commands::SetUp();
    options.search.hash_table_size = 1000;
    search_controller = new SearchController;
    ASSERT_EQ(pipe(fds), 0);
    input = new InputReader(fds[0]);
    search_controller->input = input;
    search_controller->registerMonitor(noting_monitor);
    search_controller->registerPost(post_output);
    xboard_mode = 1;
    texts_during_search.clear();
  }
  void TearDown() override {
    delete search_controller;
    search_controller = nullptr;
    delete input;
    close(fds[0]);
    close(fds[1]);
    xboard_mode = 0;
    commands::TearDown();
  }
  void send(const char* text) { ASSERT_EQ(write(fds[1], text, std::strlen(text)), ssize_t(std::strlen(text))); }
  // The engine plays e4 and ponders on e5.
  void ponder_on_e5() {
    Statistics s;
    const Move e4 = parse_move(board, "e4");
    send_move(board, e4, s);
    afterE4 = board;
    ::ponder(board, e4, parse_move(board, "e5"), 0);
  }

  int fds[2];
  InputReader* input = nullptr;
  Board afterE4;
};

TEST_F(ponder, AnotherMoveStopsThePonderSearch) {
  search_type = TimedSearch;
  send("usermove d7d5\n");
  ponder_on_e5();
  // While the search ran the reply pondered on was listed without text.
  EXPECT_EQ(texts_during_search, (std::vector<std::string>{"e4", ""}));
  EXPECT_EQ(game_moves->size(), 1);
  EXPECT_FALSE(ponder_hit);
  EXPECT_EQ(pondering, 0);
  EXPECT_EQ(queued(), std::vector<std::string>{"d7d5"});
  Board afterE5 = afterE4;
  afterE5.doMove(parse_move(afterE4, "e5"));
  EXPECT_EQ(ponder_board->hashCode(), afterE5.hashCode());
  EXPECT_EQ(board.hashCode(), afterE4.hashCode());
}

TEST_F(ponder, HitTurnsThePonderSearchIntoTheReply) {
  search_type = FixedTime;
  fixed_time = 30;
  send("usermove e7e5\n");
  ponder_on_e5();
  EXPECT_TRUE(ponder_hit);
  EXPECT_FALSE(ponder_move.isNull());
  EXPECT_EQ(pondering, 0);
  EXPECT_TRUE(pending_list.empty());
  ASSERT_EQ(game_moves->size(), 2);
  EXPECT_EQ(game_moves->last().text, "e5");
  EXPECT_EQ(game_log->current(), 2u);
  EXPECT_EQ(board.hashCode(), ponder_board->hashCode());
  EXPECT_EQ(time_target, 30);
}

TEST_F(ponder, DepthLimitedPonderSearchEndsByItself) {
  search_type = FixedDepth;
  depth_limit = 3;
  ponder_on_e5();
  EXPECT_FALSE(ponder_hit);
  EXPECT_FALSE(ponder_move.isNull());
  EXPECT_EQ(ponder_stats.depth, 3u);
  EXPECT_EQ(game_moves->size(), 1);
  EXPECT_EQ(predicted_move.low, parse_move(afterE4, "e5").low);
}

TEST_F(ponder, NothingToPonderWithoutAPrediction) {
  Statistics s;
  send_move(board, parse_move(board, "e4"), s);
  ::ponder(board, parse_move(board, "e5"), NullMove, 0);
  EXPECT_TRUE(ponder_move.isNull());
  EXPECT_EQ(game_moves->size(), 1);
}

}  // namespace
