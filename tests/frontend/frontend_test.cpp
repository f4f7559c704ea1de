// The front end without a search: command arguments, the engine's move and
// the end of the game, the output formats and the pending list.
#include <gtest/gtest.h>

#include <string>

#include "board/board.h"
#include "board/fen.h"
#include "board/move_list.h"
#include "board/notation.h"
#include "frontend/commands.h"
#include "frontend/execute_move.h"
#include "frontend/protocol_move.h"
#include "tests/frontend/game_fixture.h"
#include "config/engine_state.h"
#include "frontend/game_state.h"
#include "frontend/globals.h"
#include "config/options.h"
#include "frontend/pending.h"
#include "search/score_text.h"
#include "frontend/search_output.h"
#include "frontend/send_move.h"
#include "platform/output.h"
#include "records/log.h"
#include "search/driver.h"
#include "search/hash_table.h"

namespace {

// Drives the front end with protocol lines and direct calls, then checks what they leave behind:
// global settings, the game log, the move list, the pending list and the text sent out. Command
// tests go through run(), which hands a line and the fixture's board to do_command; others call
// execute_move, send_move, the report writers or the pending functions themselves. Captured output
// only grows, so a test that compares it row by row clears it first. Within a test the globals
// keep their values from one line to the next, and several expectations rest on that.
class frontend : public GameFixture {};

// The lines build on each other: one that is refused is checked by the value left before it, so
// "otim" without a number must still show 500. Clock lines carry centiseconds while "st" takes
// seconds, so 0.5 becomes 50 and 2 becomes 200.
TEST_F(frontend, ClockArguments) {
  computer_time = 0;
  opponent_time = 0;
  run("otim 500");
  EXPECT_EQ(opponent_time, 500);
  run("otime 700");  // read from the letter e: nothing is read
  EXPECT_EQ(opponent_time, 500);
  run("otim");
  EXPECT_EQ(opponent_time, 500);
  run("time 1500");
  EXPECT_EQ(computer_time, 1500);
  run("st 0.5");
  EXPECT_EQ(fixed_time, 50);
  EXPECT_EQ(search_type, FixedTime);
  run("st 2");
  EXPECT_EQ(fixed_time, 200);
  run("sd 7");
  EXPECT_EQ(depth_limit, 7);
  EXPECT_EQ(search_type, FixedDepth);
  run("sd x");
  EXPECT_EQ(depth_limit, 7);
  EXPECT_EQ(output, "");
}

// A base is read as minutes, or as minutes and seconds around a colon, and an increment as
// seconds. "level 0 1:30 1" is 90 s and 1 s, stored as 9000 and 100.
TEST_F(frontend, LevelForms) {
  // Base and increment in centiseconds, as given: a base of seconds and an
  // increment of a fraction of a second are kept.
  struct Case {
    const char* line;
    int moves;
    int64_t base, increment;
  } cases[] = {
      {"level 40 5 0", 40, 30000, 0},
      {"level 0 2 12", 0, 12000, 1200},
      {"level 40 0:30 3", 40, 3000, 300},
      {"level 0 1:30 1", 0, 9000, 100},
      {"level 0 0:10 0.1", 0, 1000, 10},
      {"level 0 1 1.5", 0, 6000, 150},
      {"level 30 4", 30, 24000, 150},      // no increment given: the last one stays
      {"level 30 4 x", 30, 24000, 150},
      {"level", 30, 24000, 150},
      {"level 0 0:05 0.015", 0, 500, 2},   // to the nearest centisecond
      {"level 0 0:05 -2", 0, 500, 0},
  };
  // Nothing is reset between rows, so their order matters: the 150 expected after "level 30 4" is
  // the increment of "level 0 1 1.5" just above it. A negative increment ends up as 0.
  for (const Case& c : cases) {
    run(c.line);
    EXPECT_EQ(time_control_moves, c.moves) << c.line;
    EXPECT_EQ(time_control_base, c.base) << c.line;
    EXPECT_EQ(time_increment, c.increment) << c.line;
    EXPECT_EQ(search_type, TimedSearch);
  }
}

TEST_F(frontend, FlagsAndNames) {
  opponent_is_computer = 0;
  run("computer x");
  EXPECT_EQ(opponent_is_computer, 0);
  run("computer");
  EXPECT_EQ(opponent_is_computer, 1);
  run("name Fairy-Max 5.0b");
  EXPECT_EQ(opponent_name, "Fairy-Max 5.0b");
  // A bare "name" clears the stored name, unlike the clock commands, which keep the old value when
  // the argument is absent.
  run("name");
  EXPECT_EQ(opponent_name, "");
  run("ics chess.example.org");
  EXPECT_EQ(ics_host, "chess.example.org");
  run("ics -");
  EXPECT_EQ(ics_host, "");
  run("rating 2100 1900");
  EXPECT_EQ(computer_rating, 2100);
  EXPECT_EQ(opponent_rating, 1900);
  run("white");
  EXPECT_TRUE(computer_plays_white);
  run("black");
  EXPECT_FALSE(computer_plays_white);
  // The empty line and a "depth" without a number belong to the lines taken silently; a complaint
  // about one of them would show in the output check below.
  for (const char* ignored : {"xboard", "random", "variant normal", "", "accepted san", "depth"}) run(ignored);
  EXPECT_EQ(output, "");
}

TEST_F(frontend, SetboardAcceptsAPositionAndStartsAGame) {
  // In force mode the engine does not answer, so exactly one move is in the list for "setboard" to
  // clear.
  run("force");
  run("e2e4");
  ASSERT_EQ(game_moves->size(), 1);
  run("setboard 4k3/8/8/8/8/8/8/4K2R w K -");  // four fields
  EXPECT_EQ(setboard_fen, "4k3/8/8/8/8/8/8/4K2R w K -");
  EXPECT_EQ(game_moves->size(), 0);
  EXPECT_EQ(game_log->size(), 0);
  // Squares count from a8 as 0 to h1 as 63, so this is the rook on h1.
  EXPECT_EQ(board[Square(63)], make_piece(Rook, White));
  EXPECT_EQ(board.repetitionCount(), 1);
  // A refused position changes nothing.
  output.clear();
  const uint64_t hash = board.hashCode();
  // This line is legal and accepted; only the next one, a board without kings, is refused. That is
  // why one error line is expected, the stored FEN is this one with Black to move, and the hash
  // differs from the one taken before both.
  run("setboard 4k3/8/8/8/8/8/8/4K2R b K -");
  run("setboard 8/8/8/8/8/8/8/8 w - - 0 1");
  EXPECT_EQ(output, "Illegal position\n");
  EXPECT_EQ(setboard_fen, "4k3/8/8/8/8/8/8/4K2R b K -");
  EXPECT_NE(board.hashCode(), hash);
}

TEST_F(frontend, ExecuteMoveKeepsTheThreeRecords) {
  execute_move(board, move("e4"));
  EXPECT_EQ(move_image, "e4");
  EXPECT_EQ(game_log->size(), 1);
  ASSERT_EQ(game_moves->size(), 1);
  EXPECT_EQ(game_moves->last().text, "e4");
  EXPECT_EQ(game_moves->last().hash, board.hashCode());
  // A record without text (a reply pondered on) gives way to the real move.
  Board after = board;
  // The reply is parsed on the unmoved board and played on a copy, so board still has Black to
  // move when c5 is executed below.
  const Move e5 = move("e5");
  after.doMove(e5);
  game_moves->addMove(after, board.state, e5, "");
  execute_move(board, move("c5"));
  ASSERT_EQ(game_moves->size(), 2);
  EXPECT_EQ(game_moves->last().text, "c5");
}

// Both protocols get the same text; castling is the king's move.
TEST_F(frontend, ProtocolText) {
  struct Case {
    const char* fen;
    const char* move;
    const char* text;
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O", "e1g1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O-O", "e1c1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "O-O", "e8g8"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "O-O-O", "e8c8"},
      {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8=N", "e7e8n"},
      {"4k3/8/8/8/8/8/6p1/4K2R b - - 0 1", "gxh1=Q", "g2h1q"},
      {"4k3/8/8/8/8/8/8/4K1N1 w - - 0 1", "Nf3", "g1f3"},
  };
  for (const Case& c : cases) {
    set_position(c.fen);
    const Move m = move(c.move);
    // Notation that does not parse stops the test here, before a null move is turned into text.
    ASSERT_FALSE(m.isNull()) << c.move;
    for (int uci : {0, 1}) {
      // The longest result has five characters, as in "e7e8n", plus the terminator.
      char text[8];
      move_to_protocol_text(board, m, text, uci);
      EXPECT_STREQ(text, c.text) << "uci " << uci;
    }
  }
}

// A pawn is 64 internally and 100 in UCI, with the fraction cut towards zero: -1 gives -1.56 and
// prints -1, 9799 gives 15310.9 and prints 15310. From 9800 up the score counts moves to mate,
// matching (10001 - score) / 2 in whole numbers: 9997 gives 2, 9800 gives 100.
TEST(frontend_output, UciScoreText) {
  struct Case {
    int score;
    const char* text;
  } cases[] = {{64, "cp 100"},     {-1, "cp -1"},      {0, "cp 0"},        {9999, "mate 1"},
               {9998, "mate 1"},   {9997, "mate 2"},   {-9998, "mate -1"}, {-9996, "mate -2"},
               {9800, "mate 100"}, {9799, "cp 15310"}, {-9799, "cp -15310"}};
  for (const Case& c : cases) EXPECT_EQ(uci_score_text(c.score), c.text) << c.score;
}

TEST_F(frontend, InfoLineFields) {
  // The "hashfull 0" in both expected lines rests on there being no table.
  ASSERT_EQ(hash_table_size, 0u);  // no table in this program
  // Times go in as centiseconds and come out as milliseconds. Fields with nothing to say are left
  // out: the tablebase hits and line number when 0, the PV when empty. The speed is absent at 30
  // centiseconds and present at 31, where 310 nodes in 0.31 s make 1000.
  uci_info_line(5, 64, 30, 300, 0, 10, "e2e4 e7e5", 0);
  uci_info_line(5, 9999, 31, 310, 2, 10, "", 2);
  EXPECT_EQ(output,
            "info depth 5 score cp 100 time 300 nodes 300 hashfull 0 pv e2e4 e7e5\n"
            "info multipv 2 depth 5 score mate 1 time 310 nodes 310 nps 1000 tbhits 2 hashfull 0\n");
}

TEST_F(frontend, MultiPVLinesGoOutTogether) {
  uci_mode = 1;
  verbose = 1;
  options.search.MultiPV = 3;
  Statistics s;
  s.elapsedTime = 100;
  for (int i = 0; i < 3; ++i) {
    s.multipvIndex = i;
    s.depth = unsigned(4 + i);
    post_output(&s);
    if (i < 2) {
      EXPECT_EQ(output, "");
    }
  }
  s.multipvIndex = 12;  // beyond the slots: ignored
  post_output(&s);
  // The fixture's TearDown does not touch these two flags, so they are put back here; the MultiPV
  // option is restored there with the other options.
  uci_mode = 0;
  verbose = 0;
  EXPECT_EQ(output,
            "info multipv 1 depth 4 score cp 0 time 1000 nodes 0 nps 0 hashfull 0\n"
            "info multipv 2 depth 5 score cp 0 time 1000 nodes 0 nps 0 hashfull 0\n"
            "info multipv 3 depth 6 score cp 0 time 1000 nodes 0 nps 0 hashfull 0\n");
}

TEST_F(frontend, ThinkingLine) {
  Statistics s;
  s.depth = 5;
  // The printed column comes from displayScore, scaled by 100 / 64, while last_score is taken from
  // score, which this test leaves alone.
  s.displayScore = 64;
  s.elapsedTime = 150;
  s.nodes = 123456;
  std::snprintf(s.pvText, sizeof s.pvText, "e4 e5 ");
  post_output(&s);
  EXPECT_EQ(output, "");  // thinking lines are off until "post"
  post_mode = 1;
  post_output(&s);
  s.depth = 12;
  s.displayScore = 9999;
  // Nine digits overflow the eight-wide node column; the separating space must survive.
  s.nodes = 123456789;
  post_output(&s);
  s.displayScore = -9799;
  post_output(&s);
  EXPECT_EQ(output,
            " 5     100    150   123456 e4 e5 \n"
            "12    9999    150 123456789 e4 e5 \n"
            "12  -15310    150 123456789 e4 e5 \n");
  EXPECT_EQ(last_score, s.score);
}

// The engine's move and the end-of-game table: what is printed and what the
// game log's last entry says.
TEST_F(frontend, EngineMoveAndTheEndOfTheGame) {
  struct Case {
    const char* fen;
    int clock;         // the half-move clock before the move
    const char* move;  // "" for none
    // The score and state are copied into the statistics handed to send_move, as a search would
    // leave them.
    int score, state;
    bool engineWhite;
    // These two decide whether a state 6 row resigns. Without an increment an opponent clock of
    // 1999 plays on and 2000 resigns; with an increment of 2 it resigns even at 0.
    int incr, oppTime;
    const char* printed;  // after the move line
    const char* logResult;
    int over;
  } cases[] = {
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 0, "Ra8", 9999, 0, true, 0, 0, "1-0 {White mates}\n", "1-0", 1},
      {"7k/8/8/8/8/8/5PPP/r5K1 w - - 0 1", 0, "", -9999, 3, true, 0, 0, "0-1 {Black mates}\n", "", 1},
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 0, "", 0, 4, false, 0, 0, "1/2-1/2 {Stalemate}\n", "", 1},
      {"4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", 0, "Kd2", 0, 0, true, 0, 0, "1/2-1/2 {Insufficient material}\n",
       "1/2-1/2 {insufficient material}", 1},
      {"4k3/8/8/8/8/8/8/R3K3 w - - 99 80", 99, "Ra2", 0, 0, true, 0, 0, "1/2-1/2 {50 move rule}\n",
       "1/2-1/2 {50 move draw}", 1},
      {"3qk3/8/8/8/8/8/8/4K3 w - - 0 1", 0, "Kf2", -900, 6, true, 0, 1999, "", "", 0},
      {"3qk3/8/8/8/8/8/8/4K3 w - - 0 1", 0, "Kf2", -900, 6, true, 0, 2000, "0-1 {White resigns}\n",
       "0-1 {White resigns}", 1},
      {"3qk3/8/8/8/8/8/8/4K3 w - - 0 1", 0, "Kf2", -900, 6, true, 2, 0, "0-1 {White resigns}\n",
       "0-1 {White resigns}", 1},
      // Sent "go" with White to move and never "white": White resigns.
      {"3qk3/8/8/8/8/8/8/4K3 w - - 0 1", 0, "Kf2", -900, 6, false, 10, 0, "0-1 {White resigns}\n",
       "0-1 {White resigns}", 1},
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 0, "Ra2", 0, 0, true, 0, 0, "", "", 0},
  };
  xboard_mode = 1;
  for (const Case& c : cases) {
    set_position(c.fen);
    // Set by hand after the FEN is parsed, so the row's number is the one in force: 99 plus the
    // quiet Ra2 makes 100 half-moves, the 50 move rule.
    board.state.halfMoveClock = c.clock;
    game_log->clear();
    game_moves->clear();
    game_over = 0;
    computer_plays_white = c.engineWhite;
    time_increment = c.incr;
    opponent_time = c.oppTime;
    Statistics s;
    s.score = c.score;
    s.state = c.state;
    s.gameOver = c.state != 0;
    output.clear();
    const Move m = *c.move ? move(c.move) : NullMove;
    char text[8] = "";
    // The text has to be made before send_move plays the move, because it is read from the
    // position the move starts in.
    if (!m.isNull()) move_to_protocol_text(board, m, text, 0);
    send_move(board, m, s);
    const std::string first = m.isNull() ? "(debug) warning : move is null\n" : std::string("move ") + text + "\n";
    EXPECT_EQ(output, first + c.printed) << c.fen;
    // Rows without a move expect an empty result, since the log was cleared and there is no entry
    // to hold one.
    EXPECT_EQ(game_log->result(), c.logResult) << c.fen;
    EXPECT_EQ(game_over, c.over) << c.fen;
    EXPECT_EQ(game_moves->size(), m.isNull() ? 0 : 1);
    if (c.state == 6 && !c.over) {
      // gameOver went in as 1; when the resignation is held back, send_move must clear it so that
      // the game goes on.
      EXPECT_EQ(s.gameOver, 0);
    }
  }
}

// With xboard_mode off the move goes out in console form. The number matches half the moves played
// so far: none gives 0, e4 and e5 give 1.
TEST_F(frontend, ConsoleMoveNumbers) {
  send_move(board, move("e4"), search_stats);
  execute_move(board, move("e5"));
  send_move(board, move("Nf3"), search_stats);
  EXPECT_EQ(output, "0. ... e2e4\n1. ... g1f3\n");
}

TEST_F(frontend, PendingLinesReplayInArrivalOrder) {
  for (const char* line : {"ping 1", "ping 2", "ping 3"}) add_pending(line);
  EXPECT_TRUE(do_pending(board));
  EXPECT_EQ(output, "pong 1\npong 2\npong 3\n");
  // "quit" itself is taken off the list and turns the result false; what came after it stays
  // unread.
  for (const char* line : {"ping 4", "quit", "ping 5"}) add_pending(line);
  EXPECT_FALSE(do_pending(board));
  ASSERT_EQ(pending_list.size(), 1u);
  EXPECT_EQ(pending_list.front(), "ping 5");
}

TEST_F(frontend, CheckPendingStopsAtWhatDecides) {
  struct Case {
    std::vector<const char*> lines;
    // 2 when a move is waiting, 1 for "new" or "result", 0 when the list ran dry. The deciding
    // line stays at the front for the caller, while lines before it have already been carried out.
    int result;
    std::vector<std::string> left;
    const char* printed;
  } cases[] = {
      {{"hint", "usermove e4", "draw"}, 2, {"usermove e4", "draw"}, ""},
      {{"ping 1", "e2e4", "ping 2"}, 2, {"e2e4", "ping 2"}, "pong 1\n"},
      {{"ping 1", "result 1-0", "e4"}, 1, {"result 1-0", "e4"}, "pong 1\n"},
      {{"new"}, 1, {"new"}, ""},
      {{"ping 1", "post"}, 0, {}, "pong 1\n"},
      {{}, 0, {}, ""},
  };
  for (const Case& c : cases) {
    pending_list.clear();
    output.clear();
    for (const char* line : c.lines) add_pending(line);
    EXPECT_EQ(check_pending(board), c.result);
    EXPECT_EQ(std::vector<std::string>(pending_list.begin(), pending_list.end()), c.left);
    EXPECT_EQ(output, c.printed);
  }
}

// Unlike check_pending, this runs past "new" and remembers it as 1, but halts in front of "quit"
// with 2, leaving it queued.
TEST_F(frontend, DoAllPendingLeavesQuitQueued) {
  for (const char* line : {"ping 1", "new", "ping 2", "quit", "ping 3"}) add_pending(line);
  EXPECT_EQ(do_all_pending(board), 2);
  EXPECT_EQ(output, "pong 1\npong 2\n");
  EXPECT_EQ(std::vector<std::string>(pending_list.begin(), pending_list.end()),
            (std::vector<std::string>{"quit", "ping 3"}));
  // The "quit" left over would otherwise decide the second call as well.
  pending_list.clear();
  add_pending("new");
  EXPECT_EQ(do_all_pending(board), 1);
}

TEST_F(frontend, PendingListGrowsWithoutLosingLines) {
  for (int i = 0; i < 50; ++i) add_pending(("ping " + std::to_string(i)).c_str());
  EXPECT_EQ(pending_list.size(), 50u);
  EXPECT_EQ(pending_list.back(), "ping 49");
}

}  // namespace
