// Helpers for the book tests: positions from moves, book orders as SAN text,
// and books built from a lines text into a file of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "board/move_generator.h"
#include "board/notation.h"
#include "tests/support/temp_path.h"
#include "tools/make_book/book_builder.h"

// A file of the running test's own.  Build trees of other worktrees run the
// same tests at the same time, so the name holds a mark of this build tree.
inline std::string book_temp_path(const std::string& suffix) {
  return test_temp_path(std::to_string(std::hash<std::string>{}(TAVRIN_BINARY_DIR) % 1000003) + "." + suffix);
}

// The position after the SAN moves, from the FEN or the start.
inline Board position_after(const std::string& moves, const char* fen = nullptr) {
  Board board;
  if (fen) {
    EXPECT_TRUE(parse_fen(board, fen));
  }
  std::istringstream in(moves);
  for (std::string san; in >> san;) {
    const Move m = text_to_move(board, board.sideToMove(), san.c_str());
    EXPECT_FALSE(m.isNull()) << san;
    board.doMove(m);
  }
  return board;
}

inline std::string san_of(const Board& board, Move m) {
  char text[MoveTextSize];
  move_to_san(board, m, text);
  return text;
}

inline std::vector<std::string> book_order(const Board& board) {
  Board copy = board;
  Move_Generator generator(copy, nullptr, 0, NullMove);
  Move moves[MaxMoves];
  const int n = generator.bookOrderedMoves(moves, true);
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(san_of(board, moves[i]));
  return out;
}

// The move's place in the book order, or the order's length.
inline int book_index(const Board& board, Move move) {
  Board copy = board;
  Move_Generator generator(copy, nullptr, 0, NullMove);
  Move moves[MaxMoves];
  const int n = generator.bookOrderedMoves(moves, true);
  return int(std::find(moves, moves + n, move) - moves);
}

// Builds the lines text into a book file named after the running test.
inline std::string build_book(const std::string& lines, const BookLayoutSettings& layout = {},
                              const std::string& suffix = "book.bin") {
  BookBuilder builder;
  std::istringstream in(lines);
  std::string error;
  EXPECT_TRUE(builder.readLines(in, "lines", error)) << error;
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(builder.build(layout, bytes, error)) << error;
  const std::string path = book_temp_path(suffix);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              std::streamsize(bytes.size()));
  // Every book a test builds passes the independent layout check.
  const std::string check = "python3 " + std::string(TAVRIN_SOURCE_DIR) + "/tests/book/bookcheck.py " + path;
  EXPECT_EQ(std::system(check.c_str()), 0) << path;
  return path;
}

inline std::vector<uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
