/*
 * Looks for a move to suggest, cheapest source first: the book, then the last search's principal
 * variation, and at last a new search limited to four plies. show_known_hint covers the first two
 * and prints what it finds; its result tells show_hint whether to go on.
 */
#include "frontend/hint.h"

#include <cctype>
#include <cstring>
#include <string>

#include "board/board.h"
#include "board/notation.h"
#include "book/book_reader.h"
#include "config/engine_state.h"
#include "config/options.h"
#include "frontend/command_args.h"
#include "frontend/globals.h"
#include "frontend/ponder.h"
#include "platform/output.h"
#include "search/driver.h"
#include "search/search_controller.h"
#include "search/statistics.h"

bool show_known_hint(const Board& board) {
  if (options.book.book_enabled && book_reader) {
    Move moves[BookReader::MaxBookMoves];
    int weights[BookReader::MaxBookMoves];
    const int n = book_reader->bookMoves(board, moves, weights, BookReader::MaxBookMoves);
    if (n > 0) {
      std::string line = n == 1 ? "Book move:" : "Book moves:";
      for (int i = 0; i < n; ++i) {
        line += ' ';
        line += san_text(board, moves[i]);
      }
      write_line(line);
      return true;
    }
  }
  // The second move of the last principal variation.
  const char* text = last_stats.pvText;
  const char* end = text + std::strlen(text);
  // With "e4 e5 Nf3", p stops at the blank at index 2 and steps to 3, q stops at 5, and the hint
  // is "e5". A text of one move leaves q equal to p, so there is no hint.
  const char* p = text;
  while (p < end && !is_blank(*p)) ++p;
  if (p < end) ++p;
  const char* q = p;
  while (q < end && !is_blank(*q)) ++q;
  if (q == p) return false;
  std::string hint = "Hint: ";
  hint.append(p, q);
  write_line(hint);
  return true;
}

void show_hint(Board& board) {
  if (show_known_hint(board) || pondering > 0 || !search_controller) return;
  trace_line("(debug) computing hint");
  Statistics stats;
  SearchLimits limits;
  limits.plyLimit = 4;
  limits.uci = uci_mode;
  limits.talk = trace ? 3 : 0;
  const Move m = search_controller->findBestMove(board, limits, &stats);
  if (!m.isNull()) write_line("Hint: " + san_text(board, m));
}
