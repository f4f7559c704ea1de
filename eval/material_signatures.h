// Packed piece counts (Material::info) of the small endings that are
// recognised without search.
#pragma once

inline constexpr int SignatureKP = 0x100001;   // king and one pawn
inline constexpr int SignatureKBP = 0x100101;  // king, bishop and pawn
inline constexpr int SignatureKNN = 0x100020;  // king and two knights
inline constexpr int SignatureKB = 0x100100;   // king and bishop
