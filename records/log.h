// The game log: one entry per move of the current game, with the position
// state before the move, what the search said about it or where it came from
// in the book, and the result once known.  Learning, the undo command, PGN
// saving and the time control read it.  The same object writes one readable
// line per move to the log file "tavrin.log" beside the program.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "board/tavrin_vector.h"
#include "board/types.h"
#include "book/book_info.h"

class Board;
struct Statistics;

class Log_Entry {
 public:
  Log_Entry() = default;
  Log_Entry(const BoardState& state, Move move, const std::string& image)
      : state_(state), move_(move), image_(image) {}

  const BoardState& state() const { return state_; }
  Move move() const { return move_; }
  const std::string& image() const { return image_; }
  uint64_t movesGenerated() const { return movesGenerated_; }
  int score() const { return score_; }
  int depth() const { return depth_; }
  const std::string& result() const { return result_; }
  const BookInfo* bookInfo() const { return &bookInfo_; }
  BookInfo* bookInfo() { return &bookInfo_; }

  void setResult(const std::string& result) { result_ = result; }
  void setBookInfo(const BookInfo& info) { bookInfo_ = info; }
  // What the search said about the move: moves tried, display score, depth.
  void setSearchResult(uint64_t movesGenerated, int score, int depth) {
    movesGenerated_ = movesGenerated;
    score_ = score;
    depth_ = depth;
  }

 private:
  BoardState state_{};
  Move move_ = NullMove;
  std::string image_;
  uint64_t movesGenerated_ = 0;  // 0: the move was not searched
  int score_ = 0;                // the search's display score
  int depth_ = 0;                // plies
  std::string result_;
  BookInfo bookInfo_;
};

class Log : public TavrinVector<Log_Entry> {
 public:
  static constexpr size_t MaxLineLength = 255;

  // Opens the log file when logging is enabled: log.pathName, or
  // "tavrin.log" in the program's directory.
  Log();
  // Writes what is still pending and closes the file.
  ~Log() override;

  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void writeHeader();
  // Records a move made on board (the position before it) at the current
  // game position, dropping entries of taken-back moves.  stats is null for
  // a move from the interface; bookInfo is null when the move is no book move.
  void addMove(const Board& board, Move move, const std::string& image, const Statistics* stats,
               const BookInfo* bookInfo, int write);
  unsigned current() const { return unsigned(current_); }
  bool backUp();
  // Ends the file's current line and forgets the game.
  void clear();
  // The result of the last stored entry; nothing / empty on an empty log.
  void setResult(const std::string& result);
  std::string result() const;

  void write(const char* text);
  void endLine();
  void flushLine();

  bool isOpen() const { return open_; }
  // The line being built, written out with the next write.
  const std::string& pendingLine() const { return pending_; }

 private:
  bool good() const { return open_ && out_.good(); }
  void appendPending(const std::string& text);

  int current_ = 0;
  std::ofstream out_;
  std::string pending_;
  bool open_ = false;
};

// The game log; created at start-up, deleted at exit.
extern Log* game_log;

// Hours, minutes and seconds of a time in centiseconds, "hh:mm:ss".  The text
// lives in a buffer that the next call overwrites.
const char* format_elapsed_time(int64_t centiseconds);
