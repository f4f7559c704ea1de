// Builds book.bin from played moves: each (position, move) met in the input
// adds one to its entry's count, and a lines file may set an entry's fields
// outright.  Every move index is the move's place in the engine's own book
// move order, so the engine reads back exactly the moves that went in.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/types.h"

class Board;

// Fields a lines file sets for the entry of a line's last move.
struct BookEntryFields {
  std::optional<int> count;   // the stored count byte
  std::optional<int> rec;     // recommendation percentage, a multiple of 5
  std::optional<int> scale;   // flag bits 5 and 6
  std::optional<int> learn;
  std::optional<float> score;
  std::optional<int> result;  // -64..63, bits 0-6 of the result byte
  std::optional<int> tool;    // bit 7 of the result byte
  std::optional<int> index;   // stored move index, for damaged books

  void apply(const BookEntryFields& later);
};

struct BookLayoutSettings {
  std::optional<uint32_t> pages;
  std::optional<uint32_t> slots;
  std::optional<uint32_t> pageSize;
};

// Calls ply(board before the move, move) for each of the first `plies` plies
// of every game; false with error set at an unreadable move or game text.
using PlyVisitor = std::function<void(const Board&, Move)>;
bool for_each_pgn_ply(std::istream& in, const std::string& name, int plies, const PlyVisitor& ply,
                      std::string& error);

class BookBuilder {
 public:
  // One more occurrence of the move in the position.
  void addMove(const Board& board, Move move);
  void setFields(const Board& board, Move move, const BookEntryFields& fields);

  bool readPgn(std::istream& in, const std::string& name, int plies, std::string& error);
  // ecoCodes: each line begins with its ECO code ("A00 b4 Nh6"), which is
  // skipped.
  bool readLines(std::istream& in, const std::string& name, std::string& error, bool ecoCodes = false);

  // The whole file; false with error set when the layout cannot hold it.
  bool build(const BookLayoutSettings& layout, std::vector<uint8_t>& out, std::string& error) const;

  size_t positionCount() const { return positions_.size(); }

 private:
  struct Entry {
    long occurrences = 0;
    BookEntryFields fields;
  };
  Entry& entry(const Board& board, Move move);

  // By position hash, then by the move's place in the book order.
  std::map<uint64_t, std::map<int, Entry>> positions_;
};
