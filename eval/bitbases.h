// The KPK bitbases: for king and pawn against king, whether the pawn side wins.
//
// Each array holds one bit per position in the normal form where the pawn is
// White and runs toward rank 8: bit (pawn - 8) * 4096 + strong king * 64 +
// weak king, least significant bit first.  A Black pawn is probed through the
// vertically mirrored position.
#pragma once

#include <cstdint>
#include <string>

#include "board/score.h"
#include "board/types.h"

class Board;

inline constexpr int KpkBitbaseBytes = 24576;
inline constexpr int KpkBitbaseEntries = KpkBitbaseBytes * 8;

// [0] read from "kpk-w.bit", the pawn side to move; [1] read from "kpk-b.bit",
// the bare king to move.  Filled once at start-up, read-only afterwards.
extern uint8_t kpk_bitbases[2][KpkBitbaseBytes];

// Reads both files from the program's directory: 1 when both were read whole.
int load_bitbases();
// The same from the given directory.
int load_bitbases(const std::string& directory);

// 1 when the side with the pawn wins.  The squares are the real ones; a Black
// pawn's position is mirrored here.  Squares outside the table give 0.
int kpk_probe(Square strong_king, Square pawn, Square weak_king, Color pawn_side, Color side_to_move);

// Bit index of the array, 0 for an index outside it.
int kpk_bit(const uint8_t* bitbase, int index);

// What kpk_score gives for other material.
inline constexpr int NoKpkScore = -MateScore;

// Exact score of KP v K from the side to move's view; NoKpkScore for other material.
int kpk_score(const Board& board);
