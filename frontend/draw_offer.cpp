/*
 * Decides on a draw offer by a chain of tests in which the first clear answer wins. Clock and
 * material come first, then the tablebases, and last a comparison of the draw score with the
 * engine's last score, shifted by the rating difference.
 */
#include "frontend/draw_offer.h"

#include <algorithm>
#include <cstdlib>

#include "board/board.h"
#include "config/engine_state.h"
#include "config/game_facts.h"
#include "config/options.h"
#include "frontend/console.h"
#include "frontend/game_state.h"
#include "frontend/globals.h"
#include "platform/output.h"
#include "search/driver.h"
#include "search/search_controller.h"
#include "tablebase/tablebase.h"

namespace {

// A king with at most one knight or bishop cannot mate.
constexpr int MaxNonMatingValue = 2200;

// The score the engine needs above its last score to take the draw: a
// stronger opponent makes it readier, a weaker one less ready.
int draw_threshold(int ratingDiff) {
  // An opponent rated 200 higher gives 48 - 64 = -16, one rated 200 lower gives 112. The limits
  // are reached at 350 above and 450 below.
  const int t = 48 - (64 * ratingDiff) / 200;
  return ratingDiff <= 0 ? std::min(192, t) : std::max(-64, t);
}

bool tablebase_says_draw(const Board& board) {
  if (!options.search.use_tablebases) return false;
  if (board.getMaterial(White).men + board.getMaterial(Black).men > tb_max_men) return false;
  trace_line("(debug) checking tablebases ..");
  int score;
  // The score is looked at only after a successful probe.
  if (!tb_probe(board, score, 0) || score != 0) return false;
  trace_line("(debug) tablebase score says draw");
  return true;
}

}  // namespace

bool accept_draw(Board& board) {
  trace_line("(debug) in accept_draw");
  const int d = opponent_rating - computer_rating;
  if (last_score == 10000) return false;
  // With no increment, an opponent who is short of time and behind on the clock is played on
  // against, even in a position the tests below would call drawn.
  if (time_increment == 0 && opponent_time < 6000 && opponent_time < computer_time) return false;
  const Color engine = computer_plays_white ? White : Black;
  const Material& own = board.getMaterial(engine);
  const Material& other = board.getMaterial(Color(1 - engine));
  if (own.noPawns() && own.value <= MaxNonMatingValue) {
    trace_line("(debug) no mating material, accept draw");
    return true;
  }
  if (own.noPawns() && other.noPawns() && std::abs(own.value - other.value) < 32 && last_score < 64) {
    trace_line("(debug) pawnless ending, accept draw");
    return true;
  }
  if (tablebase_says_draw(board)) return true;
  // Without a known opponent rating only the material and tablebase tests can accept.
  if (opponent_rating == 0) return false;
  trace_line("(debug) checking draw score ..");
  const Color toMove = board.sideToMove();
  // The draw score is taken with the engine to move. This is the game's own board, so the real
  // side to move is put back right after.
  board.setSideToMove(engine);
  const int drawScore = search_controller ? search_controller->drawScore(board, engine) : 0;
  board.setSideToMove(toMove);
  const int threshold = draw_threshold(d);
  if (trace)
    write_text(text_printf("(debug) rating_diff = %d\n(debug) draw_score = %d\n(debug) last_score = %d\n"
                           "(debug) threshold = %d\n",
                           d, drawScore, last_score, threshold));
  // At equal ratings the threshold is 48: with a draw score of 0, a last score of -60 accepts and
  // -40 declines.
  return drawScore - last_score > threshold;
}
