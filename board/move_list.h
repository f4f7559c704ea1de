// The list of the game's moves, with what is needed to take each one back and
// to name the opening.
#pragma once

#include <cassert>
#include <cstdint>
#include <string>

#include "board/tavrin_vector.h"
#include "board/types.h"

class Board;

struct MoveRecord {
  Move move = NullMove;
  uint64_t hash = 0;   // position hash after the move
  BoardState state{};  // the state words from before the move
  std::string text;    // SAN text; empty for moves appended without text

  MoveRecord() = default;
  MoveRecord(const Board& board, const BoardState& before, const Move& move, const std::string& text);

  const char* image() const { return text.c_str(); }
};

class MoveArray : public TavrinVector<MoveRecord> {
 public:
  MoveArray() = default;
  ~MoveArray() override = default;

  // The record's hash is taken from the board, on which the move has been made.
  void addMove(const Board& board, const BoardState& before, const Move& move, const std::string& text);
  void removeLast() {
    if (count > 0) --count;
  }
  // Requires a non-empty list.
  MoveRecord& last() {
    assert(count > 0);
    return items[count - 1];
  }
};

// The game's moves; created at start-up, deleted at exit.
extern MoveArray* game_moves;
