/*
 * Keeps an entry for each move of the current game in memory and writes a readable line for it to
 * a text file. addMove stores the entry and builds its line in pending_, which goes out at once
 * when asked, or later through flushLine, write, writeHeader or the destructor. Entries are
 * recorded even when no file is open, because only the file methods depend on good(). current_ is
 * the position in the game and count the number of stored entries; backUp lowers current_ alone,
 * and the next addMove drops what lies beyond it.
 */
#include "records/log.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "board/board.h"
#include "board/notation.h"
#include "board/score.h"
#include "config/options.h"
#include "platform/file.h"
#include "platform/program_path.h"
#include "search/statistics.h"

Log* game_log = nullptr;

namespace {

const char* const VersionText = "10.3 QX";

bool is_white_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The principal variation after its first move: at most 40 characters, cut
// back to whole moves; empty when the variation holds one move only.
std::string predicted_continuation(const char* pvText) {
  const char* blank = std::strchr(pvText, ' ');
  if (!blank) return std::string();
  const char* rest = blank;
  while (*rest && is_white_space(*rest)) ++rest;
  std::string copy(rest, std::min<size_t>(std::strlen(rest), 40));
  size_t cut = copy.find_last_of(" \t\n\r");
  if (cut != std::string::npos) copy.resize(cut);
  return copy;
}

}  // namespace

// Fractions of a second are dropped and hours are not wrapped at a day: 366150 gives 3661 seconds,
// hence "01:01:01".
const char* format_elapsed_time(int64_t centiseconds) {
  static char text[32];
  int64_t seconds = centiseconds / 100;
  int hours = int(seconds / 3600);
  int minutes = int((seconds % 3600) / 60);
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, int(seconds % 60));
  return text;
}

namespace {

// The engine's own data files: opening one as the log would truncate it.
bool is_program_data(const std::string& path) {
  static const char* const names[] = {"kpk-w.bit", "kpk-b.bit", "tavrin.rc", "book.bin", "position.bin"};
  for (const char* name : names)
    if (same_existing_file(path, path_in_directory(program_directory(), name))) return true;
  // Any file in the tablebase directory.
  const std::string& tables = options.search.tablebase_location;
  const std::string directory = directory_of(path);
  return !tables.empty() && same_existing_file(directory.empty() ? "." : directory, tables) &&
         same_existing_file(path, path);
}

}  // namespace

Log::Log() {
  if (!options.log_enabled) return;
  const std::string standard = path_in_directory(program_directory(), "tavrin.log");
  std::string path = options.log_pathName.empty() ? standard : options.log_pathName;
  if (is_program_data(path)) {
    std::fprintf(stderr, "Warning: log.pathName %s is a data file of the engine; logging to %s\n", path.c_str(),
                 standard.c_str());
    path = standard;
  }
  // Without log_append the file is emptied here, so the path has to be checked before this line.
  out_.open(path, options.log_append ? std::ios::out | std::ios::app : std::ios::out | std::ios::trunc);
  if (out_.is_open() && out_.good()) {
    // Stays true if a later write fails; good() also tests the stream, so the file methods then do
    // nothing while isOpen() still says true.
    open_ = true;
  } else {
    std::fputs("Can't open log file.  Game moves will not be saved.\n", stderr);
  }
}

Log::~Log() {
  if (good()) {
    // The line end goes out even when nothing is pending.
    out_ << pending_ << '\n';
    out_.flush();
  }
  out_.close();
}

void Log::writeHeader() {
  if (!good()) return;
  flushLine();
  out_ << "Tavrin version " << VersionText << " game log\n";
  out_ << "   move          time     depth\tnodes\tvalue\tpredicted\n";
  out_.flush();
}

// Keeps the pending line within MaxLineLength by cutting the text: with 250 characters pending, a
// text of 10 adds its first 5.
void Log::appendPending(const std::string& text) {
  if (pending_.size() >= MaxLineLength) return;
  pending_.append(text, 0, MaxLineLength - pending_.size());
}

void Log::addMove(const Board& board, Move move, const std::string& image, const Statistics* stats,
                  const BookInfo* bookInfo, int write) {
  // The move before this one is no longer the last: it loses its result.
  setResult("");
  Log_Entry entry(board.state, move, image);
  if (stats) entry.setSearchResult(stats->movesGenerated, stats->displayScore, int(stats->depth));
  if (bookInfo) entry.setBookInfo(*bookInfo);

  // After backUp the slot at current_ holds a taken-back move. With 10 entries and two calls of
  // backUp, slot 8 is overwritten, current_ becomes 9 and count is cut to 9, so old entry 9 is
  // gone too.
  if (current_ < count) {
    items[current_] = entry;
  } else {
    append(entry);
  }
  ++current_;
  if (count > current_) count = current_;

  // A line left pending by an earlier call with write 0 is dropped here unless flushLine or write
  // came in between.
  pending_.clear();
  char number[16];
  // Both moves of a pair carry the same number: entries 1 and 2 give "1. ", entry 3 gives "2. ".
  std::snprintf(number, sizeof number, "%d. ", (count - 1) / 2 + 1);
  std::string line = number + image;
  if (line.size() < 15) line.resize(15, ' ');
  appendPending(line);

  if (stats) {
    // The vector holds a copy of entry, so the result must be set on the stored one.
    Log_Entry& added = items[current_ - 1];
    std::string tail;
    if (stats->movesGenerated != 0) {
      char score[32];
      score_to_text(stats->displayScore, score);
      char searched[128];
      std::snprintf(searched, sizeof searched, "\t%s    %u\t%" PRIu64 "\t%s",
                    format_elapsed_time(stats->elapsedTime), stats->depth, uint64_t(stats->nodes), score);
      tail = searched;
      if (std::strchr(stats->pvText, ' ')) tail += "\t" + predicted_continuation(stats->pvText);
    } else {
      tail = " (book)";
    }
    // board is the position before the move, so the side to move is the one that played it: a
    // mating White move gives "1-0", a White resignation "0-1".
    const bool whiteMoved = board.sideToMove() == White;
    if (stats->score == MateScore - 1) {
      tail += " mate";
      added.setResult(whiteMoved ? "1-0" : "0-1");
    } else if (stats->state == Stalemate) {
      tail += " stalemate";
      added.setResult("1/2-1/2");
    } else if (stats->state == Resigns) {
      tail += " resigns";
      added.setResult(whiteMoved ? "0-1" : "1-0");
    } else if (stats->state == DrawAtRoot) {
      tail += " draw";
      added.setResult("1/2-1/2");
    }
    appendPending(tail);
  }

  if (open_ && write && out_.good()) {
    out_ << pending_ << '\n';
    out_.flush();
    pending_.clear();
  }
}

// The entry itself stays stored, so result() still reads it until addMove overwrites it. False at
// the start of the game.
bool Log::backUp() {
  if (current_ == 0) return false;
  --current_;
  return true;
}

void Log::clear() {
  endLine();
  count = 0;
  current_ = 0;
}

void Log::setResult(const std::string& result) {
  if (count > 0) items[count - 1].setResult(result);
}

std::string Log::result() const { return count > 0 ? items[count - 1].result() : std::string(); }

void Log::write(const char* text) {
  if (!good()) return;
  // The pending move line goes first, which keeps the file in order; text gets no line end of its
  // own.
  flushLine();
  out_ << text;
  out_.flush();
}

void Log::endLine() {
  if (!good()) return;
  out_ << '\n';
  out_.flush();
}

void Log::flushLine() {
  if (open_ && !pending_.empty() && out_.good()) {
    out_ << pending_ << '\n';
    out_.flush();
  }
  // Cleared even when nothing could be written, so text does not pile up without a file.
  pending_.clear();
}
