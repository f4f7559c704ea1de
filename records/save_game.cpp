// Appending the finished game to the games file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "board/move_list.h"
#include "config/engine_state.h"
#include "config/game_facts.h"
#include "config/options.h"
#include "platform/output.h"
#include "records/eco.h"
#include "records/game_learning.h"
#include "records/log.h"
#include "records/pgn.h"

namespace {

// +1, -1 or 0 for a result text, by its prefix; false for any other text.
bool result_value(const std::string& result, int& value) {
  // Only the start is compared, so "1-0 {White mates}" counts as 1. An empty or shorter text
  // simply differs and ends in false.
  if (result.compare(0, 7, "1/2-1/2") == 0) {
    value = 0;
  } else if (result.compare(0, 3, "1-0") == 0) {
    value = 1;
  } else if (result.compare(0, 3, "0-1") == 0) {
    value = -1;
  } else {
    return false;
  }
  return true;
}

// Centiseconds as seconds the way a TimeControl tag writes them: "300",
// "0.1", "1.5".
std::string seconds_text(int64_t centiseconds) {
  // The tenths digit is written even when it is 0, the hundredths digit only when it is not: 150
  // gives "1.5", 105 gives "1.05", 200 gives "2".
  std::string text = std::to_string(centiseconds / 100);
  const int64_t fraction = centiseconds % 100;
  if (fraction != 0) {
    text += '.';
    text += char('0' + fraction / 10);
    if (fraction % 10 != 0) text += char('0' + fraction % 10);
  }
  return text;
}

}  // namespace

// Does its work in a fixed order: book learning, opening the games file, collecting tags, writing.
// Learning therefore still happens when the file cannot be opened, but not when store_games is
// off, as that returns earlier.
void save_game() {
  if (uci_mode) return;
  trace_line("(debug) in save_game");
  if (!game_moves || game_moves->size() == 0 || !options.store_games) {
    trace_line("(debug) out of save_game");
    return;
  }
  const std::string result = game_log ? game_log->result() : std::string();
  int value;
  // value is set only when result_value returns true, so the call must stay inside this condition.
  // The rating difference is positive when the opponent is the stronger side.
  if (options.learning.result_learning && result_value(result, value))
    learn_book_result(computer_plays_white ? 1 : 0, value, opponent_rating - computer_rating);

  std::ofstream out(game_file_name, std::ios::out | std::ios::app);
  if (!out.good()) {
    std::fprintf(stderr, "error opening game file.: %s\n", std::strerror(errno));
    trace_line("(debug) out of save_game");
    return;
  }

  TagList extra;
  if (eco_classifier) {
    trace_line("(debug) calling classify");
    std::string code, name;
    eco_classifier->classify(*game_moves, code, name);
    add_tag(extra, "ECO", code);
  }
  if (!ics_host.empty()) add_tag(extra, "Site", ics_host);
  // "?" is the PGN mark for an unknown name.
  const std::string opponent = opponent_name.empty() ? std::string("?") : opponent_name;
  const std::string ownRating = std::to_string(computer_rating);
  const std::string opponentRating = std::to_string(opponent_rating);
  // Only the opponent's name is added here; build_pgn_tags is told the computer's colour. A rating
  // of 0 counts as not known and gets no Elo tag.
  if (computer_plays_white) {
    add_tag(extra, "Black", opponent);
    if (computer_rating != 0) add_tag(extra, "WhiteElo", ownRating);
    if (opponent_rating != 0) add_tag(extra, "BlackElo", opponentRating);
  } else {
    add_tag(extra, "White", opponent);
    if (opponent_rating != 0) add_tag(extra, "WhiteElo", opponentRating);
    if (computer_rating != 0) add_tag(extra, "BlackElo", ownRating);
  }
  if (!setboard_fen.empty()) add_tag(extra, "FEN", setboard_fen);
  // Base and increment are both in centiseconds: 30000 and 10 give "300+0.1".
  add_tag(extra, "TimeControl", seconds_text(time_control_base) + "+" + seconds_text(time_increment));

  build_pgn_tags(out, *game_moves, computer_plays_white ? 1 : 0, result, extra);
  trace_line("(debug) out of save_game");
}
