// Packed piece counts (Material::info) of the small endings that are
// recognised without search.
#pragma once

inline constexpr int SignatureKP = 0x100001;   // king and one pawn
inline constexpr int SignatureKBP = 0x100101;  // king, bishop and pawn
inline constexpr int SignatureKNN = 0x100020;  // king and two knights
inline constexpr int SignatureKB = 0x100100;   // king and bishop
inline constexpr int SignatureKN = 0x100010;   // king and knight
inline constexpr int SignatureKR = 0x101000;   // king and rook
inline constexpr int SignatureKQ = 0x110000;   // king and queen
inline constexpr int SignatureKBN = 0x100110;  // king, bishop and knight

// Nothing but the king and pawns.
constexpr bool kings_and_pawns_only(int info) { return (info & 0xffeffff0) == 0; }
