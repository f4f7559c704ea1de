// What the evaluation knows about one side's pawns that depends on the pawns
// alone; two of these, White's first, make a pawn hash entry.
#pragma once

#include <cstdint>

#include "board/bitboard.h"

struct PawnData {
  uint8_t passedCount;        // passed pawns, at most 8
  int passedSquares[8];       // their squares, ascending
  int score;                  // structure score, all phases, good for the side
  int midgameScore;           // pawn_square_scores summed, phase 0 only
  uint8_t passerMinFile;      // lowest file (1..8) with a passed pawn, 9 if none
  uint8_t passerMaxFile;      // highest, 0 if none
  uint8_t protectedPasser;    // some passed pawn is defended by a pawn
  uint8_t lightPawns;
  uint8_t darkPawns;
  int weakFiles;              // bit f-1: file f holds a weak pawn of the side
  uint8_t pawnlessFiles;      // bit f-1: file f holds no pawn of the side
  uint8_t homePawns;          // pawns on their starting rank
  uint8_t outsidePasser;      // set by mark_outside_pawns
  Bitboard enemyPawnAttacks;  // squares the other side's pawns attack
  uint8_t bestPasserRank;     // highest relative rank of a passed pawn, 0 if none
  uint8_t bestPasserSquare;   // first passed pawn on that rank, 0 if none
  uint8_t weakCount;          // weak pawns on files without enemy pawns
  uint8_t closed;             // six or more immobile pawns
  Bitboard solidPawns;        // defended, unattacked pawns below relative rank 6
};
static_assert(sizeof(PawnData) == 88);
