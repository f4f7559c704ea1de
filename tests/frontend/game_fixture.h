// The test fixture of the front end's tests: a game board, an empty game,
// the output caught, and the globals the commands touch back at their
// defaults afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "board/board.h"
#include "board/fen.h"
#include "board/move_list.h"
#include "board/notation.h"
#include "config/engine_state.h"
#include "config/options.h"
#include "frontend/commands.h"
#include "frontend/game_state.h"
#include "frontend/globals.h"
#include "frontend/pending.h"
#include "frontend/ponder.h"
#include "frontend/search_output.h"
#include "frontend/send_move.h"
#include "platform/output.h"
#include "records/log.h"
#include "search/driver.h"

// Gives each test a board, an empty log and move list, and a string that collects the program's
// output. SetUp points the global game pointers at them; TearDown frees what is owned and resets
// the globals. Derived fixtures call SetUp first and TearDown last, and restore further globals,
// such as uci_mode, themselves.
class GameFixture : public testing::Test {
 protected:
  void SetUp() override {
    options.log_enabled = 0;
    options.store_games = 0;
    game_log = new Log;
    game_moves = new MoveArray;
    game_board = &board;
    set_output_sink([this](std::string_view text) { output += text; });
  }
  void TearDown() override {
    // The sink captures this fixture, so it must be gone before the fixture is.
    set_output_sink(nullptr);
    pending_list.clear();
    delete game_log;
    game_log = nullptr;
    delete game_moves;
    game_moves = nullptr;
    game_board = nullptr;
    // A test's commands may have left a ponder board; deleting null is harmless.
    delete ponder_board;
    ponder_board = nullptr;
    xboard_mode = 0;
    force_mode = analyze_mode = game_over = post_mode = opponent_is_computer = 0;
    pondering = 0;
    ponder_hit = false;
    predicted_move = last_move = ponder_move = NullMove;
    easy_mode = false;
    computer_plays_white = false;
    time_increment = 0;
    opponent_time = computer_time = 0;
    computer_rating = opponent_rating = 0;
    last_score = 10000;
    last_stats.clear();
    search_type = TimedSearch;
    options = Options();
  }
  void run(const std::string& line) { do_command(line, board); }
  // A failed assertion leaves only this helper; the calling test continues.
  void set_position(const char* fen) { ASSERT_TRUE(parse_fen(board, fen)); }
  Move move(const char* text) { return parse_move(board, text); }

  Board board;
  std::string output;
};
