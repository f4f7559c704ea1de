#include "eval/material.h"

#include "eval/material_signatures.h"
#include "eval/side.h"

namespace {

constexpr int PieceSignatureMask = 0x1ffff0;  // everything but the pawn count

int count(int info, int shift) { return info >> shift & 0xf; }
int minor_count(int info) { return count(info, 4) + count(info, 8); }

// A lone rook against a lone minor piece, or lone bishops with a similar
// number of pawns, are hard to win: the difference shrinks by a quarter.
bool reduced_difference(int own, int other) {
  const int a = own & PieceSignatureMask, b = other & PieceSignatureMask;
  if (a == SignatureKR && (b == SignatureKB || b == SignatureKN)) return true;
  if (b == SignatureKR && (a == SignatureKB || a == SignatureKN)) return true;
  return a == SignatureKB && b == SignatureKB && int_abs(count(own, 0) - count(other, 0)) <= 3;
}

// With pawns on and a small difference: who holds the extra minor piece
// against the rooks and queens.
int minor_balance(int own, int other) {
  const int g = minor_count(own), h = minor_count(other);
  const int qS = count(own, 16), qO = count(other, 16), rS = count(own, 12), rO = count(other, 12);
  if (g == h) return 0;
  if (qS == qO && rS == rO) return h == g + 1 ? -50 : g == h + 1 ? 50 : 0;
  if (qS == qO) {
    if (g > h + 1) return 50;
    if (h > g + 1) return -50;
    if (rS >= h) return rS == 1 ? 50 : 25;
    if (rO >= g) return rO == 1 ? -50 : -25;
    return 0;
  }
  if (qS == 0) return g <= h + 1 ? -50 : 0;
  if (qO != 0) return 0;
  return h <= g + 1 ? 50 : 0;
}

}  // namespace

int material_score(const Board& board, Color side) {
  const Material &own = board.material[side], &other = board.material[1 - side];
  const int d = own.value - other.value;
  const int r = reduced_difference(own.info, other.info) ? d - d / 4 : d;
  if (own.noPawns() && other.noPawns()) return r;

  if (int_abs(d) > 192) {
    // Ahead by more than a minor piece: trade pieces, and more so when few are left.
    const int gS = capped_level(board, side), gO = capped_level(board, 1 - side);
    int t = int_max(int_min(8 * (gS - gO), 50), -50);
    const int sum = gS + gO;
    if (sum < 32) t += t > 0 ? 32 - sum : -(32 - sum);
    return r + t;
  }
  return r + minor_balance(own.info, other.info);
}
