// The ranges of the numbers read from protocol lines, switches and the
// settings file: the UCI ranges where an option exists, else the largest
// value the engine handles.  Arithmetic on them stays within 64 bits.
#pragma once

#include <cstdint>

inline constexpr int64_t YearSeconds = 365LL * 24 * 3600;
inline constexpr int64_t MaxClockCentiseconds = 100 * YearSeconds;  // clocks and move times
inline constexpr int MaxClockSeconds = int(YearSeconds);             // time controls and increments
inline constexpr int MaxControlMoves = 10000;                        // moves per time control
inline constexpr int MaxRating = 10000;                              // ratings within +-MaxRating
inline constexpr int MaxCentipawns = 10000;                          // score settings
inline constexpr int MaxDepthSetting = 64;                           // plies: the search's ply limit
inline constexpr int MinHashMegabytes = 4;
inline constexpr int MaxHashMegabytes = 1000;
inline constexpr int MaxTablebaseCache = 32;                         // megabytes

inline constexpr int64_t clamp_to(int64_t v, int64_t low, int64_t high) { return v < low ? low : v > high ? high : v; }
