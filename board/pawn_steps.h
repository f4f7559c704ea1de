// Colour-relative pawn geometry for the move generators: one template body
// serves both sides.  "Up" is toward the side's last rank.
#pragma once

#include "board/bitboard.h"
#include "board/tables.h"
#include "board/types.h"

inline constexpr Bitboard FileAMask{0x0101010101010101ull};
inline constexpr Bitboard FileHMask{0x8080808080808080ull};

constexpr Bitboard row_mask(int row) { return Bitboard(uint64_t(0xff) << (8 * row)); }

// Shifts a set by a square step (negative toward a8).
constexpr Bitboard shift_by(Bitboard b, int step) { return step < 0 ? b >> -step : b << step; }

template <Color Us>
struct PawnSteps {
  static constexpr Color Them = 1 - Us;
  static constexpr int Up = Us == White ? -8 : 8;
  // The first capture direction generated (toward h for White, toward a for
  // Black), then the other; each with the files its pawns cannot leave from.
  static constexpr int FirstCapture = Us == White ? -7 : 7;
  static constexpr Bitboard FirstCaptureFrom = Us == White ? ~FileHMask : ~FileAMask;
  static constexpr int SecondCapture = Us == White ? -9 : 9;
  static constexpr Bitboard SecondCaptureFrom = Us == White ? ~FileAMask : ~FileHMask;
  static constexpr Bitboard LastRank = row_mask(Us == White ? 0 : 7);
  static constexpr Bitboard SeventhRank = row_mask(Us == White ? 1 : 6);
  static constexpr Bitboard SecondRank = row_mask(Us == White ? 6 : 1);
  static constexpr Bitboard ThirdRank = row_mask(Us == White ? 5 : 2);
  static constexpr Bitboard FourthRank = row_mask(Us == White ? 4 : 3);
};

// Every square a set of Us's pawns attacks.
template <Color Us>
constexpr Bitboard pawn_attacks_of(Bitboard pawns) {
  using P = PawnSteps<Us>;
  return shift_by(pawns & P::FirstCaptureFrom, P::FirstCapture) |
         shift_by(pawns & P::SecondCaptureFrom, P::SecondCapture);
}

// The enemy king's neighbourhood, where no king may step; empty when that
// king has been captured by an illegal move.
inline Bitboard king_zone_of(Square king) {
  return king == InvalidSquare ? Bitboard() : king_attacks[king];
}
