// kpkgen: solves king and pawn against king and writes the two bitbase files
// "kpk-w.bit" (pawn side to move) and "kpk-b.bit" (bare king to move) into the
// directory named by its one argument.
//
// The generator knows only the few move rules this ending needs and is linked
// with nothing from the engine, so a fault in the engine's board code cannot
// leak into the data it is later checked against.
//
// Normal form: White has the king and the pawn and runs toward rank 8; Black
// has the bare king.  Squares count a8 = 0 .. h1 = 63.  Bit i of a file, with
// i = (pawn - 8) * 4096 + white king * 64 + black king, is bit i % 8 of byte
// i / 8 and says whether White wins.  Entries of impossible positions are 0.
//
// Method: the pawn only ever moves toward lower square numbers, so the pawn
// squares are solved from rank 7 down to rank 2.  Within one pawn square only
// the kings move; the wins there are the least fixpoint of the win rules,
// reached by sweeping the slice until nothing changes.  Every pawn move leads
// into a slice already solved, a promotion is judged on the spot.
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int PawnSquares = 48;        // pawn on squares 8..55
constexpr int Entries = PawnSquares * 64 * 64;
constexpr int FileBytes = Entries / 8; // 24576

int file_of(int sq) { return sq & 7; }
int row_of(int sq) { return sq >> 3; }

int distance(int a, int b) {
  return std::max(std::abs(file_of(a) - file_of(b)), std::abs(row_of(a) - row_of(b)));
}

bool adjacent(int a, int b) { return distance(a, b) <= 1; }

int entry(int pawn, int wk, int bk) { return (pawn - 8) * 4096 + wk * 64 + bk; }

// A White pawn takes toward rank 8: one row up, one file aside.
bool pawn_attacks(int pawn, int sq) {
  return row_of(sq) == row_of(pawn) - 1 && std::abs(file_of(sq) - file_of(pawn)) == 1;
}

// The up to eight king steps from a square.
int king_steps(int sq, int out[8]) {
  int n = 0;
  for (int dr = -1; dr <= 1; ++dr)
    for (int df = -1; df <= 1; ++df) {
      if (dr == 0 && df == 0) continue;
      int r = row_of(sq) + dr, f = file_of(sq) + df;
      if (r >= 0 && r < 8 && f >= 0 && f < 8) out[n++] = r * 8 + f;
    }
  return n;
}

enum Promoted { ToQueen, ToRook, ToBishop, ToKnight };

// Does a piece just promoted on q attack sq?  The White king is the only
// blocker: the Black king never shields a square behind itself on a line.
bool promoted_attacks(Promoted piece, int q, int wk, int sq) {
  if (sq == q) return false;
  int dr = row_of(sq) - row_of(q), df = file_of(sq) - file_of(q);
  if (piece == ToKnight) return std::abs(dr * df) == 2;
  bool straight = dr == 0 || df == 0;
  bool diagonal = std::abs(dr) == std::abs(df);
  if (piece == ToRook && !straight) return false;
  if (piece == ToBishop && !diagonal) return false;
  if (!straight && !diagonal) return false;
  int sr = (dr > 0) - (dr < 0), sf = (df > 0) - (df < 0);
  for (int r = row_of(q) + sr, f = file_of(q) + sf; r * 8 + f != sq; r += sr, f += sf)
    if (r * 8 + f == wk) return false;
  return true;
}

// Black to move right after White promoted on q.  A queen or a rook that
// cannot be taken and gives no stalemate wins; a minor piece never does.
bool promotion_wins(Promoted piece, int q, int wk, int bk) {
  if (adjacent(q, bk) && !adjacent(q, wk)) return false;  // Black takes it
  int steps[8];
  int n = king_steps(bk, steps);
  bool can_move = false;
  for (int i = 0; i < n && !can_move; ++i) {
    int t = steps[i];
    can_move = !adjacent(t, wk) && !promoted_attacks(piece, q, wk, t);
  }
  if (!can_move) return promoted_attacks(piece, q, wk, bk);  // mate or stalemate
  return piece == ToQueen || piece == ToRook;
}

struct Solver {
  std::vector<uint8_t> white_wins = std::vector<uint8_t>(Entries, 0);  // White to move
  std::vector<uint8_t> black_lost = std::vector<uint8_t>(Entries, 0);  // Black to move

  static bool legal_black_to_move(int pawn, int wk, int bk) {
    return wk != pawn && bk != pawn && !adjacent(wk, bk);
  }
  static bool legal_white_to_move(int pawn, int wk, int bk) {
    return legal_black_to_move(pawn, wk, bk) && !pawn_attacks(pawn, bk);
  }

  bool white_to_move_wins(int pawn, int wk, int bk) const {
    int steps[8];
    int n = king_steps(wk, steps);
    for (int i = 0; i < n; ++i) {
      int t = steps[i];
      if (t != pawn && !adjacent(t, bk) && black_lost[entry(pawn, t, bk)]) return true;
    }
    int ahead = pawn - 8;
    if (ahead == wk || ahead == bk) return false;
    if (ahead < 8) {
      for (Promoted piece : {ToQueen, ToRook, ToBishop, ToKnight})
        if (promotion_wins(piece, ahead, wk, bk)) return true;
      return false;
    }
    if (black_lost[entry(ahead, wk, bk)]) return true;
    int two_ahead = pawn - 16;
    return pawn >= 48 && two_ahead != wk && two_ahead != bk && black_lost[entry(two_ahead, wk, bk)];
  }

  // Lost for Black: mated, or every legal reply leads to a White win.  Taking
  // the unguarded pawn is a draw, and so is stalemate.
  bool black_to_move_loses(int pawn, int wk, int bk) const {
    int steps[8];
    int n = king_steps(bk, steps);
    bool has_move = false;
    for (int i = 0; i < n; ++i) {
      int t = steps[i];
      if (adjacent(t, wk) || pawn_attacks(pawn, t)) continue;
      if (t == pawn) return false;
      has_move = true;
      if (!white_wins[entry(pawn, wk, t)]) return false;
    }
    return has_move || pawn_attacks(pawn, bk);
  }

  void solve_slice(int pawn) {
    for (bool changed = true; changed;) {
      changed = false;
      for (int wk = 0; wk < 64; ++wk)
        for (int bk = 0; bk < 64; ++bk) {
          int i = entry(pawn, wk, bk);
          if (!white_wins[i] && legal_white_to_move(pawn, wk, bk) &&
              white_to_move_wins(pawn, wk, bk)) {
            white_wins[i] = 1;
            changed = true;
          }
          if (!black_lost[i] && legal_black_to_move(pawn, wk, bk) &&
              black_to_move_loses(pawn, wk, bk)) {
            black_lost[i] = 1;
            changed = true;
          }
        }
    }
  }

  void solve() {
    for (int pawn = 8; pawn < 56; ++pawn) solve_slice(pawn);
  }
};

std::vector<uint8_t> pack(const std::vector<uint8_t>& wins) {
  std::vector<uint8_t> bytes(FileBytes, 0);
  for (int i = 0; i < Entries; ++i)
    if (wins[i]) bytes[i / 8] |= uint8_t(1u << (i % 8));
  return bytes;
}

// Writes through a temporary name and renames at the end, so a failed run
// never leaves a short file under the real name for the build to trust.
bool write_file(const std::string& dir, const char* name, const std::vector<uint8_t>& bytes) {
  std::string path = dir + "/" + name;
  std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "kpkgen: cannot open %s for writing\n", temp.c_str());
    return false;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    std::fprintf(stderr, "kpkgen: cannot %s %s\n", written ? "close" : "write", temp.c_str());
    std::remove(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "kpkgen: cannot rename %s to %s\n", temp.c_str(), path.c_str());
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kpkgen <output directory>\n");
    return 2;
  }
  Solver solver;
  solver.solve();
  std::string dir = argv[1];
  if (!write_file(dir, "kpk-w.bit", pack(solver.white_wins))) return 1;
  if (!write_file(dir, "kpk-b.bit", pack(solver.black_lost))) return 1;
  return 0;
}
