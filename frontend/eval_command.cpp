/*
 * Loads a FEN file onto the board it is given and prints up to three verdicts on it: tablebase,
 * bitbase, then static evaluation. Nothing puts the earlier position back afterwards.
 */
#include "frontend/eval_command.h"

#include <fstream>
#include <memory>

#include "board/board.h"
#include "board/fen.h"
#include "board/notation.h"
#include "board/tables.h"
#include "config/options.h"
#include "eval/bitbases.h"
#include "eval/eval_caches.h"
#include "eval/evaluate.h"
#include "platform/output.h"
#include "tablebase/tablebase.h"

namespace {

std::string score_text(int score) {
  char text[MoveTextSize];
  score_to_text(score, text);
  return text;
}

}  // namespace

void eval_command(const std::string& text, Board& board) {
  const size_t start = text.find_first_not_of(' ');
  const std::string name = start == std::string::npos ? std::string() : text.substr(start);
  std::ifstream in(name);
  if (!in.is_open() || read_fen(in, board).fail()) {
    write_line("File not found, or bad format.");
    return;
  }
  int score;
  // score has no value until the probe succeeds, so it is read only inside this branch. The
  // bitbase line sits here too and therefore appears only together with a tablebase score.
  if (options.search.use_tablebases && tb_probe(board, score, 0)) {
    write_line("score = " + score_text(score) + " (from tablebases)\n");
    const int bitbase = kpk_score(board);
    if (bitbase != NoKpkScore) write_line("bitbase score=" + std::to_string(bitbase));
  }
  init_bitboard_tables();
  // The evaluation's caches, as a search thread holds them.
  const auto caches = std::make_unique<EvalCaches>();
  if (is_static_draw(board)) write_line("position evaluates to draw (statically)");
  write_line("score = " + score_text(display_eval(board, *caches)));
}
