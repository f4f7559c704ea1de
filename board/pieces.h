// Per-piece-type constants of material accounting and set-up.
#pragma once

#include <array>

#include "board/types.h"

// Indexed by PieceType 0..7.
inline constexpr std::array<int, 8> piece_values = {0, 64, 192, 200, 320, 576, 2000, 0};
inline constexpr std::array<int, 8> material_increments = {0, 0x1, 0x10, 0x100, 0x1000, 0x10000, 0x100000, 0};
inline constexpr std::array<int, 8> material_levels = {0, 0, 3, 3, 5, 9, 0, 0};

// The Piece of a PieceType for a Color: the type for Black, type + 8 for White.
inline constexpr std::array<std::array<int, 2>, 8> piece_codes = [] {
  std::array<std::array<int, 2>, 8> t{};
  for (int type = 0; type < 8; ++type) t[type] = {type, type + 8};
  return t;
}();

// Back-rank men from the a-file to the h-file.
inline constexpr std::array<int, 8> back_rank = {Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook};
