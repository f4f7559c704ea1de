// A search controller shared by the tests of one program, with the reports of
// each search and everything it writes caught for inspection.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "board/notation.h"
#include "config/options.h"
#include "platform/clock.h"
#include "platform/output.h"
#include "search/root_search.h"
#include "search/search_controller.h"
#include "search/statistics.h"

class SearchFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Set before the controller is built, because its constructor sizes the shared table from this
    // setting. SetUp saves the options afterwards, so TearDown restores them with this size kept.
    options.search.hash_table_size = 4000;
    controller = new SearchController();
  }
  static void TearDownTestSuite() {
    delete controller;
    controller = nullptr;
  }

  void SetUp() override {
    // The controller lives for the whole suite, so its callbacks, reports and table are reset
    // here; the options are saved because a test may change them.
    saved = options;
    posts.clear();
    output.clear();
    controller->registerPost(record_post);
    controller->registerTerminate(nullptr);
    controller->registerMonitor(nullptr);
    controller->clearHashTables();
    set_output_sink([](std::string_view text) { output.append(text); });
  }
  void TearDown() override {
    set_output_sink({});
    set_clock_source(nullptr);
    options = saved;
  }

  // A FEN that does not parse fails the test without ending it: EXPECT_TRUE goes on and the board
  // is returned as it stands.
  static Board position(const char* fen) {
    Board b;
    EXPECT_TRUE(parse_fen(b, fen)) << fen;
    return b;
  }
  // A fixed-depth search of the position.
  Move search(const Board& b, int depth, Statistics& stats, int uci = 0, int talk = 0) {
    return controller->findBestMove(b, FixedDepth, 0, 0, depth, 0, uci, &stats, talk);
  }
  Move search(const char* fen, int depth, Statistics& stats, int uci = 0, int talk = 0) {
    return search(position(fen), depth, stats, uci, talk);
  }
  static std::string san(const Board& b, Move m) {
    char text[MoveTextSize];
    move_to_san(b, m, text);
    return text;
  }
  RootSearch& root() { return *controller->getRootSearch(); }

  // Copies the report, so a later change to the caller's object leaves posts alone. Being static,
  // it can be registered as a plain function.
  static void record_post(const Statistics* s) { posts.push_back(*s); }

  static inline SearchController* controller = nullptr;
  static inline std::vector<Statistics> posts;
  static inline std::string output;
  Options saved;
};
