// The records of the four per-thread evaluation caches.  Each index of a
// cache holds one entry, valid only when its key equals the full 64-bit key,
// and overwritten on a miss.
#pragma once

#include <cstdint>

#include "board/hash_codes.h"
#include "board/types.h"
#include "eval/pawn_data.h"

// A score the position hash holds when nothing has been stored.
inline constexpr int NoScore = -10000;

// Keyed by the position hash; index: its low 17 bits.
struct PositionHashEntry {
  uint64_t key;
  Move bestMove;  // the quiescence search's best move here
  int score;      // positional_score for the side to move, or NoScore
};

// Keyed by White's pawn hash XOR Black's; index: low 13 bits.  White's half first.
struct PawnHashEntry {
  uint64_t key;
  PawnData data[2];  // [0] White, [1] Black
  PawnData& white() { return data[0]; }
  PawnData& black() { return data[1]; }
  const PawnData& white() const { return data[0]; }
  const PawnData& black() const { return data[1]; }
  // The half of colour c (White first, unlike the Black-first arrays).
  PawnData& of(Color c) { return data[c == White ? 0 : 1]; }
  const PawnData& of(Color c) const { return data[c == White ? 0 : 1]; }
};

// Keyed by the pawn key XOR the king's hash code; index: low 13 bits.
struct KingCoverEntry {
  uint64_t key;
  int cover;        // shelter, zero or negative
  int storm;        // enemy pawn storm, zero or positive
  int rankPenalty;  // 0, -10 or -20 by the king's rank
};

// Keyed by the pawn key XOR both kings' codes, bit 0 the side to move
// (set for Black); index: low 16 bits.
struct KingPawnEntry {
  uint64_t key;
  int8_t whitePlacement;
  int8_t blackPlacement;
  int8_t whiteDistanceSum;
  int8_t blackDistanceSum;
  uint8_t whiteWonPassers;  // bit j: White's j-th passed pawn wins alone (KPK)
  uint8_t blackWonPassers;
  int kingSupport;          // White-positive
};

static_assert(sizeof(PositionHashEntry) == 24);
static_assert(sizeof(PawnHashEntry) == 184);
static_assert(sizeof(KingCoverEntry) == 24);
static_assert(sizeof(KingPawnEntry) == 24);

// Keys of the caches.
inline uint64_t pawn_hash_key(const uint64_t pawnHash[2]) { return pawnHash[0] ^ pawnHash[1]; }
inline uint64_t king_cover_key(uint64_t pawnKey, Square king, Color c) {
  return pawnKey ^ hash_codes[king][make_piece(King, c)];
}
inline uint64_t king_pawn_key(uint64_t pawnKey, Square whiteKing, Square blackKing, Color toMove) {
  uint64_t key = pawnKey ^ hash_codes[whiteKing][make_piece(King, White)] ^
                 hash_codes[blackKing][make_piece(King, Black)];
  return toMove == Black ? key | 1 : key & ~uint64_t(1);
}
