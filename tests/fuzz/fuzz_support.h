// Shared by the fuzz targets: the square tables built once, the input as
// text, and a FEN writer used as the round-trip oracle of the FEN reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "board/board.h"
#include "board/tables.h"
#include "tests/support/board_text.h"

inline void fuzz_init_tables() {
  static const bool done = [] {
    init_square_masks();
    init_attack_tables();
    init_bitboard_tables();
    return true;
  }();
  (void)done;
}

inline std::string fuzz_text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The four FEN fields of a board whose position is valid.
inline std::string fen_fields(const Board& b) {
  std::string out = placement_of(b) + (b.sideToMove() == White ? " w " : " b ") + castling_of(b) + ' ';
  const Square ep = b.enPassantSq();
  if (ep == InvalidSquare) return out + '-';
  // The square behind the pawn that advanced two squares.
  const Square behind = b.sideToMove() == White ? ep - 8 : ep + 8;
  out += char('a' + file_of(behind));
  out += char('8' - row_of(behind));
  return out;
}
