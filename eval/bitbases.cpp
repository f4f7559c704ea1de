#include "eval/bitbases.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "board/board.h"
#include "board/tables.h"
#include "eval/eval_tables.h"
#include "eval/material_signatures.h"
#include "platform/program_path.h"

uint8_t kpk_bitbases[2][KpkBitbaseBytes];

namespace {

// Reads the first KpkBitbaseBytes bytes of the file; a longer file is fine.
bool read_bitbase(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.resize(KpkBitbaseBytes);
  in.read(reinterpret_cast<char*>(bytes.data()), KpkBitbaseBytes);
  return in.gcount() == KpkBitbaseBytes;
}

}  // namespace

// kpk-w.bit is read first and kpk-b.bit only when it was whole.  The arrays
// change only when both files were whole, so a failed load never leaves one
// array half overwritten.
int load_bitbases(const std::string& directory) {
  std::vector<uint8_t> pawn_side, defender;
  if (!read_bitbase(path_in_directory(directory, "kpk-w.bit"), pawn_side)) return 0;
  if (!read_bitbase(path_in_directory(directory, "kpk-b.bit"), defender)) return 0;
  std::memcpy(kpk_bitbases[0], pawn_side.data(), KpkBitbaseBytes);
  std::memcpy(kpk_bitbases[1], defender.data(), KpkBitbaseBytes);
  return 1;
}

int load_bitbases() { return load_bitbases(program_directory()); }

int kpk_bit(const uint8_t* bitbase, int index) {
  if (index < 0 || index >= KpkBitbaseEntries) return 0;
  return (bitbase[index >> 3] >> (index & 7)) & 1;
}

// The board's setters accept any square, so a pawn on its first or last rank
// or a missing king (square 127) can reach this point; they read nothing.
int kpk_probe(Square strong_king, Square pawn, Square weak_king, Color pawn_side, Color side_to_move) {
  if (pawn_side == Black) {
    strong_king ^= 56;
    pawn ^= 56;
    weak_king ^= 56;
  }
  if (pawn < 8 || pawn > 55 || unsigned(strong_king) > 63 || unsigned(weak_king) > 63) return 0;
  const uint8_t* bitbase = kpk_bitbases[pawn_side == side_to_move ? 0 : 1];
  return kpk_bit(bitbase, (pawn - 8) * 4096 + strong_king * 64 + weak_king);
}

// Won positions score by how far the pawn has come and how well its king
// escorts it: best in front of the pawn, worst far behind it.
int kpk_score(const Board& board) {
  Color pawn_side;
  if (board.material[White].info == SignatureKP && board.material[Black].kingOnly())
    pawn_side = White;
  else if (board.material[Black].info == SignatureKP && board.material[White].kingOnly())
    pawn_side = Black;
  else
    return NoKpkScore;

  Square p = board.pawns[pawn_side].firstSquare();
  Square k = board.kingSquare(pawn_side);
  Square w = board.kingSquare(opposite_side(pawn_side));
  if (!kpk_probe(k, p, w, pawn_side, board.side)) return 0;

  int r = relative_rank(pawn_side, p);
  int kr = relative_rank(pawn_side, k);
  int fd = int_abs(file_table[p] - file_table[k]);
  int v = passed_pawn_scores[r] + 128;
  if (kr > r) {
    if (fd <= 1) v = passed_pawn_scores[r] + 140;
  } else {
    v = v - 2 * r + 8;
  }
  v -= 4 * distance_table[k][p];
  return board.side == pawn_side ? v : -v;
}
