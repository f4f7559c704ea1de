// The most search threads the engine runs.  It sits with the settings because
// they bound search.ncpus by it; everything else reads it from board/limits.h.
#pragma once

inline constexpr int MaxThreads = 16;
