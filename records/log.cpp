#include "records/log.h"

#include "board/board.h"
#include "search/statistics.h"

Log* game_log = nullptr;

void Log::addMove(const Board& board, Move move, const std::string& image, const Statistics* stats,
                  const BookInfo* book, int /*write*/) {
  // The move before this one is no longer the last: it loses its result.
  setResult("");

  Log_Entry entry(board.state, move, image);
  if (stats) entry.setSearchResult(stats->movesGenerated, stats->displayScore, int(stats->depth));
  if (book) {
    entry.setBookInfo(*book);
  } else {
    BookInfo none;
    entry.setBookInfo(none);
  }

  // A searched move that ends the game carries the result.
  if (stats) {
    const bool whiteMoved = board.sideToMove() == White;
    if (stats->score == 9999)
      entry.setResult(whiteMoved ? "1-0" : "0-1");
    else if (stats->state == Stalemate)
      entry.setResult("1/2-1/2");
    else if (stats->state == Resigns)
      entry.setResult(whiteMoved ? "0-1" : "1-0");
    else if (stats->state == DrawAtRoot)
      entry.setResult("1/2-1/2");
  }

  if (current_ < count)
    items[current_] = entry;
  else
    append(entry);
  ++current_;
  if (count > current_) count = current_;
}

void Log::clear() {
  TavrinVector<Log_Entry>::clear();
  current_ = 0;
}

bool Log::backUp() {
  if (current_ == 0) return false;
  --current_;
  return true;
}

void Log::setResult(const std::string& text) {
  if (count > 0) items[count - 1].setResult(text);
}

std::string Log::result() const { return count > 0 ? items[count - 1].result() : std::string(); }
