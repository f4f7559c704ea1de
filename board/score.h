// Scores: in 64ths of a pawn, from the side to move's view.  A side that mates
// in n plies scores MateScore - n, so every score of MateRange or more in size
// is a mate and the rest are material and position.
#pragma once

inline constexpr int MateScore = 10000;
inline constexpr int MateRange = 9800;                 // mates are at least this in size
inline constexpr int ScoreInfinity = MateScore;        // beyond every score a search returns
inline constexpr int HashMateThreshold = MateRange;    // the table keeps such scores relative to the node
inline constexpr int PawnScore = 64;                   // one pawn: display unit and the search's gain terms

constexpr bool is_mate_score(int score) { return score >= MateRange || score <= -MateRange; }

// Moves to the mate that a winning score announces, and that a losing one suffers.
constexpr int mate_moves(int score) { return (MateScore + 1 - score) / 2; }
constexpr int mated_moves(int score) { return (score + MateScore + 1) / 2; }

// A score in centipawns for display.
constexpr int display_centipawns(int score) { return score * 100 / PawnScore; }
