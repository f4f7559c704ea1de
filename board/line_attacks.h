// Slider attacks from an occupancy in a few instructions: each line through a
// square (rank, file, the two diagonals) holds one square per file or per row,
// so a multiplication gathers the line's six inner squares into a 6-bit
// index, and a table of the attacks along an 8-square line by index gives the
// squares reached.  The tables are built at compile time.
#pragma once

#include <array>
#include <cstdint>

#include "board/bitboard.h"
#include "board/types.h"

namespace line_attack_detail {

inline constexpr uint64_t FileA = 0x0101010101010101ULL;
// Multiplied by a line of one square per file, moves file f's square to bit
// 57 + f (for the inner files 1-6: bits 58-63).
inline constexpr uint64_t FileCollector = FileA << 1;
// Multiplied by the a-file, moves row r's square to bit 57 + r.
inline constexpr uint64_t RowCollector = 0x0004081020408000ULL;

// The places of an 8-place line reached from place p, up to and including
// the first occupied place each way; bit j of inner is place j + 1.
constexpr unsigned line_reach(int p, unsigned inner) {
  const unsigned occupied = inner << 1;
  unsigned reach = 0;
  for (int q = p + 1; q < 8; ++q) {
    reach |= 1u << q;
    if (occupied >> q & 1) break;
  }
  for (int q = p - 1; q >= 0; --q) {
    reach |= 1u << q;
    if (occupied >> q & 1) break;
  }
  return reach;
}

using ReachTable = std::array<std::array<uint64_t, 64>, 8>;

// [file][index]: the reach along a rank, repeated on every row, so that a
// mask of any line with one square per file picks out its squares.
inline constexpr ReachTable by_file = [] {
  ReachTable t{};
  for (int f = 0; f < 8; ++f)
    for (unsigned i = 0; i < 64; ++i) t[f][i] = uint64_t(line_reach(f, i)) * FileA;
  return t;
}();

// [row][index]: the reach along the a-file.
inline constexpr ReachTable by_row = [] {
  ReachTable t{};
  for (int r = 0; r < 8; ++r)
    for (unsigned i = 0; i < 64; ++i) {
      const unsigned reach = line_reach(r, i);
      for (int q = 0; q < 8; ++q)
        if (reach >> q & 1) t[r][i] |= uint64_t(1) << (8 * q);
    }
  return t;
}();

// [square]: the lines with one square per file through the square, the
// square included: its rank, the diagonal with row - file constant and the
// one with row + file constant.
struct FileLines {
  uint64_t rank, down, up;
};
inline constexpr std::array<FileLines, 64> file_lines = [] {
  std::array<FileLines, 64> t{};
  for (int s = 0; s < 64; ++s)
    for (int x = 0; x < 64; ++x) {
      const int dr = (x >> 3) - (s >> 3), df = (x & 7) - (s & 7);
      const uint64_t bit = uint64_t(1) << x;
      if (dr == 0) t[s].rank |= bit;
      if (dr == df) t[s].down |= bit;
      if (dr == -df) t[s].up |= bit;
    }
  return t;
}();

inline uint64_t along_file_line(Square s, uint64_t line, uint64_t occupancy) {
  const unsigned index = unsigned(((occupancy & line) * FileCollector) >> 58);
  return by_file[s & 7][index] & line;
}

inline uint64_t along_file(Square s, uint64_t occupancy) {
  const int f = s & 7;
  const unsigned index = unsigned((((occupancy >> f) & FileA) * RowCollector) >> 58);
  return by_row[s >> 3][index] << f;
}

}  // namespace line_attack_detail

// The squares a rook or a bishop on s reaches over the occupancy: every line
// up to and including its first occupied square.
inline Bitboard rook_attacks(Square s, Bitboard occupancy) {
  using namespace line_attack_detail;
  return Bitboard(along_file_line(s, file_lines[s].rank, occupancy.data) | along_file(s, occupancy.data));
}

inline Bitboard bishop_attacks(Square s, Bitboard occupancy) {
  using namespace line_attack_detail;
  const FileLines& l = file_lines[s];
  return Bitboard(along_file_line(s, l.down, occupancy.data) | along_file_line(s, l.up, occupancy.data));
}
