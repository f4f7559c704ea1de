// The fixed random codes of the position hash.  Books, learning files and the
// opening table are keyed by hashes built from them: never change them.
#pragma once

#include <cstdint>

extern const uint64_t hash_codes[64][16];  // [square][piece code]
extern const uint64_t ep_codes[64];        // [en-passant square]; entry 0 stands for none
extern const uint64_t castle_codes[2][8];  // [colour][castle status]; 3, 4 and 5 share a code
extern const uint64_t rep_codes[3];        // [earlier occurrences]: the transposition-table key

inline constexpr uint64_t NoEnPassantCode = 0x6c207454dd4a2536ULL;
