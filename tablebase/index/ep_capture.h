// Which pawn of the side to move takes en passant, and the code that names
// the capture in an en-passant block.  Squares are after the symmetry mask;
// `stand` is the square of the pawn that has just advanced two squares.
//
// A pawn beside it counts only when it really stands beside it: one on
// stand + 1 not on the a-file (it takes towards the a-file, code file - 1),
// one on stand - 1 not on the h-file (code file + 7).  Of two candidates the
// lower square takes.  Codes run 0-6 for captures towards the a-file by a
// pawn on the b- to h-file, 7-13 towards the h-file from the a- to g-file.
#pragma once

struct TbEpCapture {
  int pawn;  // the capturing pawn's square
  int code;  // 0 .. 13
};

inline bool tb_ep_beside(int pawn, int stand) {
  return (pawn == stand - 1 && (pawn & 7) != 7) | (pawn == stand + 1 && (pawn & 7) != 0);
}

inline int tb_ep_code(int pawn, int stand) {
  return pawn == stand + 1 && (pawn & 7) != 0 ? (pawn & 7) - 1 : (pawn & 7) + 7;
}

// With one pawn of the side to move.
inline TbEpCapture tb_ep_capture(int stand, int pawn) { return {pawn, tb_ep_code(pawn, stand)}; }

// With two: the lower one when it stands beside the advanced pawn.
inline TbEpCapture tb_ep_capture(int stand, int a, int b) {
  const int lo = a < b ? a : b, hi = a < b ? b : a;
  const int pawn = tb_ep_beside(lo, stand) ? lo : hi;
  return {pawn, tb_ep_code(pawn, stand)};
}
