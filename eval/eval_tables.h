// The evaluation's constant tables.  Square tables are written for White,
// rank 8 first and files a to h (a8 = 0); Black reads them at the mirrored
// square (Side<C>::table_index) unless a table says otherwise.
#pragma once

#include <array>

using SquareTable = std::array<int, 64>;

// ---- Driver ---------------------------------------------------------------

// By CastleStatus: both ways, king side only, queen side only, castled king
// side, castled queen side, none.
inline constexpr std::array<int, 6> castle_status_scores = {-2, -8, -12, 11, 8, -16};
// By the passed pawn's relative rank.
inline constexpr std::array<int, 9> passer_blockade_scores = {0, 0, 3, 5, 8, 11, 12, 10, 0};
// By PieceType: blockers that stop a passed pawn for good (knight, bishop, king).
inline constexpr std::array<int, 8> full_blockade_types = {0, 0, 1, 1, 0, 0, 1, 0};
// By the opponent's capped level / 2.
inline constexpr std::array<int, 16> outside_passer_scores = {30, 24, 18, 14, 12, 12, 10, 10,
                                                              10, 10, 8,  8,  8,  8,  8,  8};

// ---- Pawn structure -------------------------------------------------------

// Read at the square for White and at 63 - square for Black (the table is
// symmetric left to right, so that is the mirrored square).
inline constexpr SquareTable pawn_square_scores = {
    0, 0, 0,  0,  0,  0,  0, 0,
    0, 0, 0,  0,  0,  0,  0, 0,
    0, 0, 0,  0,  0,  0,  0, 0,
    0, 0, 0,  4,  4,  0,  0, 0,
    0, 0, 5,  7,  7,  5,  0, 0,
    0, 0, 3,  4,  4,  3,  0, 0,
    0, 0, -1, -2, -2, -1, 0, 0,
    0, 0, 0,  0,  0,  0,  0, 0,
};
// Bonus of a passed pawn by its rank counted from its own side (2 on its
// starting rank, 7 one step from promotion).
extern const int passed_pawn_scores[9];
// By relative rank.
inline constexpr std::array<int, 9> connected_passer_scores = {0, 0, 5, 7, 11, 17, 25, 35, 0};
// By the number of counted isolated pawns.
inline constexpr std::array<int, 9> isolated_count_scores = {0, -4, -8, -13, -18, -24, -30, -36, -42};

// ---- Piece terms ----------------------------------------------------------

inline constexpr SquareTable knight_square_scores = {
    -8,  0,  0,  0,  0,  0,  0,  -8,
    -5,  0,  2,  2,  2,  2,  0,  -5,
    -5,  5,  7,  6,  6,  7,  5,  -5,
    -5,  3,  4,  6,  6,  4,  3,  -5,
    -5,  2,  2,  4,  4,  2,  2,  -5,
    -3,  2,  4,  2,  2,  4,  2,  -3,
    -5,  0,  2,  2,  2,  2,  0,  -5,
    -12, -7, -7, -7, -7, -7, -7, -12,
};
inline constexpr SquareTable knight_outpost_scores = {
    0, 0,  0,  0,  0,  0,  0,  0,
    0, 6,  6,  6,  6,  6,  6,  0,
    0, 10, 10, 12, 12, 10, 10, 0,
    0, 0,  6,  10, 10, 6,  0,  0,
    0, 0,  0,  6,  6,  0,  0,  0,
    0, 0,  0,  0,  0,  0,  0,  0,
    0, 0,  0,  0,  0,  0,  0,  0,
    0, 0,  0,  0,  0,  0,  0,  0,
};
inline constexpr SquareTable bishop_square_scores = {
    3,  0,  0,  0,  0,  0,  0,  3,
    0,  3,  0,  0,  0,  0,  3,  0,
    2,  0,  3,  0,  0,  3,  0,  2,
    0,  2,  0,  3,  3,  0,  2,  0,
    0,  0,  2,  3,  3,  2,  0,  0,
    0,  0,  3,  2,  2,  3,  0,  0,
    0,  3,  0,  2,  2,  0,  3,  0,
    -6, -9, -9, -9, -9, -9, -9, -6,
};
inline constexpr SquareTable queen_square_scores = {
    0,  0,  0,  0,  0,  0,  0,  0,
    0,  0,  0,  0,  0,  0,  0,  0,
    0,  0,  3,  4,  4,  3,  0,  0,
    0,  0,  3,  5,  5,  3,  0,  0,
    0,  0,  3,  5,  5,  3,  0,  0,
    0,  0,  3,  2,  2,  3,  0,  0,
    0,  0,  0,  0,  0,  0,  0,  0,
    -2, -2, -2, -2, -2, -2, -2, -2,
};
// By the number of safe squares.
inline constexpr std::array<int, 9> knight_mobility_scores = {-8, -4, -2, 0, 1, 3, 5, 8, 8};
// 0..9 squares, then 10 or more (index with min(count, 10)).
inline constexpr std::array<int, 11> bishop_mobility_scores = {-8, -4, -2, 0, 0, 2, 4, 6, 8, 10, 12};
// By the free rook squares found, 0 or 1.
inline constexpr std::array<int, 2> rook_trapped_scores = {-8, -4};
// By a capped material level; 32 is full strength.
inline constexpr std::array<int, 32> king_attack_scale = {0,  0,  0,  0,  2,  2,  2,  4,  4,  7,  9,
                                                          12, 15, 18, 20, 22, 24, 24, 26, 26, 28, 28,
                                                          28, 30, 30, 30, 30, 32, 32, 32, 32, 32};

// ---- King cover -----------------------------------------------------------

// By the rank distance between the king and an enemy pawn.
inline constexpr std::array<int, 5> pawn_storm_scores = {-16, -16, -10, -6, -4};

// ---- Endgame terms --------------------------------------------------------

inline constexpr SquareTable king_placement_scores = {
    9,   12,  13,  15,  15,  13,  12,  9,
    9,   12,  13,  15,  15,  13,  12,  9,
    6,   9,   10,  12,  12,  10,  9,   6,
    0,   3,   4,   6,   6,   4,   3,   0,
    -6,  -3,  -1,  0,   0,   -1,  -3,  -6,
    -12, -9,  -7,  -6,  -6,  -7,  -9,  -12,
    -18, -15, -13, -12, -12, -13, -15, -18,
    -24, -21, -19, -18, -18, -19, -21, -24,
};
// The same for both colours: read at the bare king's own square.
inline constexpr SquareTable mating_centre_scores = {
    0, 0, 1, 1,  1,  1, 0, 0,
    0, 1, 2, 3,  3,  2, 1, 0,
    1, 2, 6, 8,  8,  6, 2, 1,
    1, 3, 8, 10, 10, 8, 3, 1,
    1, 3, 8, 10, 10, 8, 3, 1,
    1, 2, 6, 8,  8,  6, 2, 1,
    0, 1, 2, 3,  3,  2, 1, 0,
    0, 0, 1, 1,  1,  1, 0, 0,
};
// By the bare king's square, high in the dark corners a1 and h8; a light
// bishop reads it a quarter turn away.  Not mirrored by colour.
inline constexpr SquareTable kbn_corner_scores = {
    -20, -15, -10, -3, 3,  10, 15,  20,
    -15, -10, -3,  0,  -1, 3,  10,  15,
    -10, -3,  0,   0,  0,  -1, 3,   10,
    -3,  -3,  0,   -2, -2, 0,  -1,  3,
    3,   -1,  0,   -2, -2, 0,  0,   -3,
    10,  3,   -1,  0,  0,  0,  -3,  -10,
    15,  10,  3,   -1, 0,  -3, -10, -15,
    20,  15,  10,  3,  -3, -10, -15, -20,
};
