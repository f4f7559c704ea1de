// A retrograde solver for small endings (up to four men, no two like men of
// one side), with its own move rules: the fixture tables are checked against
// the engine, so they share none of its board code.
//
// Squares count a1 = 0 .. h8 = 63.  White's pawns run toward rank 8.  A
// position lists the white king, the black king, then the table's white men
// and its black men in the order of the table's name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

enum Kind { Pawn = 1, Knight, Bishop, Rook, Queen, King };
enum Side { WhiteSide = 0, BlackSide = 1 };

constexpr int MaxMen = 4;

struct Man {
  int kind;
  int side;
};

struct Position {
  int square[MaxMen];
  int toMove;  // WhiteSide or BlackSide
};

// A result for the side to move: a win or loss in plies, or a draw.
struct Result {
  enum State : uint8_t { Draw = 0, Win, Loss, Illegal } state = Draw;
  uint8_t plies = 0;
};

class Table;

// The solved tables, found by material (either colour).
class Library {
public:
  // The result of a position given as men and squares (any order); kings
  // alone are a draw.  The table of the material must be solved.
  Result lookup(const Man* men, const int* squares, int count, int toMove) const;
  void add(const Table* table) { tables_.push_back(table); }

private:
  std::vector<const Table*> tables_;
};

class Table {
public:
  // name such as "kqkr": the men of White, then Black's.
  explicit Table(const std::string& name);

  const std::string& name() const { return name_; }
  const std::vector<Man>& men() const { return men_; }
  int count() const { return int(men_.size()); }
  uint64_t size() const { return size_; }

  // Both passes over all positions share the work among `threads` threads.
  void solve(const Library& smaller, int threads);
  // Recomputes every value from its successors; the number of mismatches.
  uint64_t forwardCheck(const Library& smaller, int threads) const;

  uint64_t encode(const Position& p) const;
  Position decode(uint64_t index) const;
  Result result(uint64_t index) const { return results_[index]; }

  // True when the men stand on distinct squares, pawns on ranks 2-7, and the
  // side not to move is not in check.
  bool legal(const Position& p) const;

private:
  struct Successors;
  void successors(const Position& p, const Library& smaller, Successors& out) const;
  void predecessors(const Position& p, std::vector<uint64_t>& out) const;

  std::string name_;
  std::vector<Man> men_;
  uint64_t size_ = 0;
  std::vector<Result> results_;
};

}  // namespace fixture
