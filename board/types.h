// The shared vocabulary of the engine: squares, colours, pieces, moves and
// the small per-position records that every subsystem passes around.
#pragma once

#include <cstdint>

using Square = int;                  // 0..63, a8 = 0, h8 = 7, a1 = 56, h1 = 63
inline constexpr Square InvalidSquare = 127;

using Color = int;                   // Black = 0, White = 1
inline constexpr Color Black = 0;
inline constexpr Color White = 1;

enum PieceType : int {
  Empty = 0, Pawn = 1, Knight = 2, Bishop = 3, Rook = 4, Queen = 5, King = 6, NoPiece = 7
};

using Piece = int;                   // PieceType for Black, PieceType + 8 for White, 0 empty

constexpr Piece make_piece(PieceType type, Color side) { return side == White ? type + 8 : type; }
constexpr PieceType type_of(Piece p) { return PieceType(p & 7); }
constexpr Color color_of(Piece p) { return p > 8 ? White : Black; }

enum MoveType : int {
  NormalMove = 0, KingSideCastle = 1, QueenSideCastle = 2, EnPassant = 3, Promotion = 4
};

enum CheckStatus : int { InCheck = 0, NotInCheck = 1, CheckUnknown = 2 };

enum CastleStatus : int {
  CanCastleBoth = 0, CanCastleKingSide = 1, CanCastleQueenSide = 2,
  CastledKingSide = 3, CastledQueenSide = 4, CantCastle = 5
};

// Move flags, the third byte of the high word.
inline constexpr int MoveSkip = 0x01;        // already served (hash move, killer) or excluded
inline constexpr int MoveMateRefuted = 0x02; // root move refuted by mate
inline constexpr int MoveReducible = 0x08;   // quiet move with a poor history
inline constexpr int MoveOnlyReply = 0x10;   // the single legal reply in check

// A move in two 32-bit words.  Low word: start, destination, moving piece
// type, promotion type (7 = none), one byte each from the least significant.
// High word: captured piece type, MoveType, flags.  Equality is by the low word.
struct Move {
  uint32_t low = 0x07077f7f;
  uint32_t high = 0;

  constexpr Move() = default;
  constexpr Move(uint32_t l, uint32_t h) : low(l), high(h) {}

  constexpr Square start() const { return Square(low & 0xff); }
  constexpr Square dest() const { return Square((low >> 8) & 0xff); }
  constexpr PieceType pieceMoved() const { return PieceType((low >> 16) & 0xff); }
  constexpr PieceType promoteTo() const { return PieceType(low >> 24); }
  constexpr PieceType capture() const { return PieceType(high & 0xff); }
  constexpr MoveType type() const { return MoveType((high >> 8) & 0xff); }
  constexpr int flags() const { return int((high >> 16) & 0xff); }

  constexpr bool isNull() const { return start() == InvalidSquare; }
  constexpr bool isCapture() const { return capture() != Empty; }
  constexpr bool isPromotion() const { return type() == Promotion; }
  constexpr bool isCastle() const { return type() == KingSideCastle || type() == QueenSideCastle; }

  constexpr void addFlags(int f) { high |= uint32_t(f & 0xff) << 16; }
  constexpr void clearFlags(int f) { high &= ~(uint32_t(f & 0xff) << 16); }

  friend constexpr bool operator==(const Move& a, const Move& b) { return a.low == b.low; }
};

inline constexpr Move NullMove{0x07077f7fu, 0u};

// The words that making a move changes and taking it back restores.
struct BoardState {
  uint64_t hash;
  int epSquare;        // the pawn that just advanced two squares, when capturable; else 127
  int halfMoveClock;   // plies since the last pawn move, capture or castling
  int checkStatus;     // CheckStatus of the side to move
  int castleStatus[2]; // CastleStatus, Black first
};

// Per-side material summary.
struct Material {
  int info;   // packed counts, four bits each: P, N, B, R, Q; bit 20 the king
  int value;  // sum of piece values, king included
  int level;  // N and B 3, R 5, Q 9
  int men;    // number of men, king included

  bool noPawns() const { return (info & 0xf) == 0; }
  bool kingOnly() const { return (info & 0xfffff) == 0; }
  // The level as the tables indexed by it see it: at most 31, the full set.
  int cappedLevel() const { return level < 31 ? level : 31; }
  // Knights, bishops, rooks and queens.
  int pieceCount() const {
    return ((info >> 4) & 0xf) + ((info >> 8) & 0xf) + ((info >> 12) & 0xf) + ((info >> 16) & 0xf);
  }
};
