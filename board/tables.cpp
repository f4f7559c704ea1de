// Building the first- and second-stage square tables.
#include "board/tables.h"

#include <cstdlib>

// Holds the global lookup tables for board geometry and fills them at start-up from the constant
// square lists and maps. init_square_masks stands alone, while init_attack_tables must run before
// init_bitboard_tables, which reads king_attacks, knight_attacks and file_masks. Most masks are
// built from a few helpers that drop off-board squares, so callers can step past an edge without
// testing for it. Rows count down from rank 8, so row 0 is rank 8 and White moves toward lower
// rows.
SquareRecord square_records[64];
int bit_scan_table[32];

Bitboard knight_attacks[64];
Bitboard king_attacks[64];
Bitboard pawn_attackers[64][2];
Bitboard file_masks[8];
Bitboard rank_masks[8];
Bitboard file_toward_rank8[64];
Bitboard file_toward_rank1[64];
Bitboard rank_toward_a[64];
Bitboard rank_toward_h[64];
Bitboard diagonal_a1h8[64];
Bitboard diagonal_a8h1[64];
Bitboard rook_lines[64];
Bitboard bishop_lines[64];
int8_t directions[64][64];
Bitboard color_masks[2];
Bitboard ep_neighbours[8][2];

// Indexed by an occupancy byte and a position in it. The result numbers a pair of nearest blockers
// and selects an entry in the pattern tables below.
uint8_t blocker_index[256][8];
uint8_t lower_blocker[BlockerPatterns];
uint8_t upper_blocker[BlockerPatterns];
uint8_t both_blockers[BlockerPatterns];
Bitboard file_blockers[BlockerPatterns];
Bitboard file_lower_blocker[BlockerPatterns];
DiagonalRecord diagonal_records[2][64];
Bitboard diagonal_blockers[2][15][BlockerPatterns];

Bitboard king_area[64];
Bitboard knight_king_area[64];
int distance_table[64][64];
int opposition_table[64][64];
Bitboard passed_masks[2][64];
Bitboard file_front_masks[2][64];
Bitboard adjacent_front_masks[2][64];
Bitboard adjacent_rear_masks[2][64];
// The first index is not a colour here: 1 means the pawn's side is to move, 0 the defender's. The
// second is the defending king's square.
Bitboard unstoppable_pawn_masks[2][64];
Bitboard king_shield_near[2][64];
Bitboard king_shield_far[2][64];
Bitboard rank_neighbours[64];
Bitboard king_zone[2][64];
Bitboard files_left_of[8];
Bitboard files_right_of[8];
Bitboard file_windows[8];
Bitboard rank_windows[8];
Bitboard rook_files;
Bitboard queenside_files;
Bitboard kingside_files;
uint8_t near_king_files[8];
int first_bit_in_byte[256];

namespace {

// "In front of" runs toward rank 8 (lower rows) for White, toward rank 1 for Black.
constexpr int forward(Color c) { return c == White ? -1 : 1; }

// An off-board square gives an empty set, so results can be joined with | without edge tests.
Bitboard square_if_on_board(int row, int file) {
  return on_board(row, file) ? Bitboard::of(make_square(row, file)) : Bitboard();
}

// Squares of files [f0, f1] (clipped) on the rows [r0, r1] (clipped).
Bitboard block(int r0, int r1, int f0, int f1) {
  Bitboard b;
  // A reversed range runs no iterations and gives an empty set, which files_left_of[0] and
  // files_right_of[7] rely on.
  for (int r = r0; r <= r1; ++r)
    for (int f = f0; f <= f1; ++f) b |= square_if_on_board(r, f);
  return b;
}

// Squares of one of the given files, strictly in front of s for colour c,
// on ranks 2-7 only.
Bitboard front_span(Color c, Square s, int f0, int f1) {
  Bitboard b;
  // The loop also ends at once when s has no rows ahead, such as a White span from row 0 or 1.
  for (int r = row_of(s) + forward(c); r >= 1 && r <= 6; r += forward(c))
    for (int f = f0; f <= f1; ++f) b |= square_if_on_board(r, f);
  return b;
}

// The squares reached from s by repeated steps (drow, dfile).
Bitboard ray(Square s, int drow, int dfile) {
  Bitboard b;
  // The ray excludes s and runs to the board edge; occupancy plays no part.
  for (int r = row_of(s) + drow, f = file_of(s) + dfile; on_board(r, f); r += drow, f += dfile)
    b.set(make_square(r, f));
  return b;
}

void init_blocker_patterns() {
  int pattern_lo[BlockerPatterns], pattern_hi[BlockerPatterns];
  int patterns = 0;
  for (int v = 0; v < 256; ++v)
    for (int p = 0; p < 8; ++p) {
      // -1 and 8 stand for no blocker below or above p. The bit at p itself is never examined, so
      // the index is the same whether or not p is occupied.
      int lo = -1, hi = 8;
      for (int b = p - 1; b >= 0 && lo < 0; --b)
        if (v & (1 << b)) lo = b;
      for (int b = p + 1; b < 8 && hi > 7; ++b)
        if (v & (1 << b)) hi = b;
      // Equal pairs share one index, numbered in order of first appearance. A position lies
      // strictly between lo and hi, which leaves 36 distinct pairs; BlockerPatterns must equal
      // that, because the local arrays have that size and the loop below reads every entry.
      int index = 0;
      while (index < patterns && (pattern_lo[index] != lo || pattern_hi[index] != hi)) ++index;
      if (index == patterns) {
        pattern_lo[patterns] = lo;
        pattern_hi[patterns] = hi;
        ++patterns;
      }
      blocker_index[v][p] = uint8_t(index);
    }
  for (int i = 0; i < BlockerPatterns; ++i) {
    // With bits 1 and 6 set and p = 3, the pair is (1, 6): lower is 0x02, upper 0x40 and both
    // 0x42.
    lower_blocker[i] = pattern_lo[i] >= 0 ? uint8_t(1 << pattern_lo[i]) : 0;
    upper_blocker[i] = pattern_hi[i] <= 7 ? uint8_t(1 << pattern_hi[i]) : 0;
    both_blockers[i] = lower_blocker[i] | upper_blocker[i];
    file_blockers[i] = file_lower_blocker[i] = Bitboard();
    for (int j = 0; j < 8; ++j) {
      // Bit j becomes row j on the h-file, so the pair (1, 6) gives squares 15 and 55. Other files
      // need their result moved from there.
      if (both_blockers[i] & (1 << j)) file_blockers[i].set(8 * j + 7);
      if (lower_blocker[i] & (1 << j)) file_lower_blocker[i].set(8 * j + 7);
    }
  }

  // Diagonals: the a1-h8 family keeps row + file constant, the a8-h1 family
  // row - file.  Diagonal k of a family holds the squares with line number k,
  // its bits in byte k mod 8 ordered by row.
  for (int family = FamilyA1H8; family <= FamilyA8H1; ++family) {
    int dfile = family == FamilyA1H8 ? -1 : 1;  // file step per row toward rank 1
    for (int k = 0; k < 15; ++k) {
      int firstRow = k < 8 ? 0 : k - 7;
      int length = k < 8 ? k + 1 : 15 - k;
      auto square_at = [&](int place) {
        int row = firstRow + place;
        int file = family == FamilyA1H8 ? k - row : row - k + 7;
        return make_square(row, file);
      };
      Bitboard* table = diagonal_blockers[family][k];
      for (int i = 0; i < BlockerPatterns; ++i) {
        table[i] = Bitboard();
        // Patterns cover eight places, but most diagonals are shorter. Blockers beyond the end are
        // left out, since square_at would return a square off this diagonal for them.
        if (pattern_lo[i] >= 0 && pattern_lo[i] < length) table[i].set(square_at(pattern_lo[i]));
        if (pattern_hi[i] < length) table[i].set(square_at(pattern_hi[i]));
      }
      for (int place = 0; place < length; ++place) {
        Square s = square_at(place);
        DiagonalRecord& d = diagonal_records[family][s];
        d.byte = k % 8;
        d.shift = firstRow;
        d.position = place;
        d.mask = (1 << length) - 1;
        // Every square of the diagonal points at the same static table, so the pointer stays valid
        // for the whole run.
        d.blockers = table;
        d.towardRank8 = ray(s, -1, -dfile);
        d.towardRank1 = ray(s, 1, dfile);
      }
    }
  }
}

}  // namespace

void init_square_masks() {
  for (Square s = 0; s < 64; ++s) {
    SquareRecord& r = square_records[s];
    r.plain = square_masks[s];
    r.a1h8 = Bitboard::of(rotation_maps[RotateA1H8][s]);
    r.a8h1 = Bitboard::of(rotation_maps[RotateA8H1][s]);
    r.files = Bitboard::of(rotation_maps[RotateFiles][s]);
    // The complements let a man be removed from each of the four layouts with a plain AND.
    r.notPlain = ~r.plain;
    r.notA1H8 = ~r.a1h8;
    r.notA8H1 = ~r.a8h1;
    r.notFiles = ~r.files;
  }
  // Multiplying by a single bit shifts the constant left by i, and the top five bits then differ
  // for all 32 values of i. For i = 3 they are 14, so entry 14 holds 3. A lookup must isolate one
  // bit and use the same constant and shift.
  for (int i = 0; i < 32; ++i) bit_scan_table[((uint32_t(1) << i) * 0x0e89b2beu) >> 27] = i;
}

void init_attack_tables() {
  for (int k = 0; k < 8; ++k) {
    file_masks[k] = block(0, 7, k, k);
    rank_masks[k] = block(k, k, 0, 7);
  }
  // The loop below only adds squares, so both sets must start empty.
  color_masks[0] = color_masks[1] = Bitboard();
  for (Square s = 0; s < 64; ++s) {
    int r = row_of(s), f = file_of(s);
    knight_attacks[s] = king_attacks[s] = Bitboard();
    for (int i = 0; i < 8 && knight_moves[s][i] != EndOfList; ++i) knight_attacks[s].set(knight_moves[s][i]);
    for (int i = 0; i < 8 && king_moves[s][i] != EndOfList; ++i) king_attacks[s].set(king_moves[s][i]);
    // A Black pawn attacks s from the row toward rank 8, a White one from the row toward rank 1.
    pawn_attackers[s][Black] = square_if_on_board(r - 1, f - 1) | square_if_on_board(r - 1, f + 1);
    pawn_attackers[s][White] = square_if_on_board(r + 1, f - 1) | square_if_on_board(r + 1, f + 1);
    file_toward_rank8[s] = ray(s, -1, 0);
    file_toward_rank1[s] = ray(s, 1, 0);
    rank_toward_a[s] = ray(s, 0, -1);
    rank_toward_h[s] = ray(s, 0, 1);
    Bitboard a1h8 = ray(s, -1, 1) | ray(s, 1, -1);
    Bitboard a8h1 = ray(s, -1, -1) | ray(s, 1, 1);
    // These two include s itself, whereas rook_lines and bishop_lines leave it out.
    diagonal_a1h8[s] = a1h8 | square_masks[s];
    diagonal_a8h1[s] = a8h1 | square_masks[s];
    rook_lines[s] = file_toward_rank8[s] | file_toward_rank1[s] | rank_toward_a[s] | rank_toward_h[s];
    bishop_lines[s] = a1h8 | a8h1;
    color_masks[square_color[s]].set(s);
    for (Square t = 0; t < 64; ++t) {
      int dr = row_of(t) - r, df = file_of(t) - f;
      int step = 0;
      // The step points from s to t: from e4 to h7 it is -8 + 1 = -7. Zero means the same square
      // or no common line, which add_xray_attacker uses to stop early.
      if (t != s && (dr == 0 || df == 0 || std::abs(dr) == std::abs(df)))
        step = 8 * (dr > 0) - 8 * (dr < 0) + (df > 0) - (df < 0);
      directions[s][t] = int8_t(step);
    }
  }
  // A pawn that advanced two squares stands on row 3 (Black) or row 4 (White).
  for (int f = 0; f < 8; ++f) {
    // These are the squares beside such a pawn, where an enemy pawn could capture it en passant.
    ep_neighbours[f][Black] = square_if_on_board(3, f - 1) | square_if_on_board(3, f + 1);
    ep_neighbours[f][White] = square_if_on_board(4, f - 1) | square_if_on_board(4, f + 1);
  }
  init_blocker_patterns();
}

void init_bitboard_tables() {
  static int runs = 0;
  // Only the first call does any work, so the attack tables must be ready by then; a later call
  // would not rebuild anything.
  if (runs++ > 0) return;

  for (int k = 0; k < 8; ++k) {
    files_left_of[k] = block(0, 7, 0, k - 1);
    files_right_of[k] = block(0, 7, k + 1, 7);
    // The window slides inward at the edges to keep three files: k = 0 gives files 0-2 and k = 7
    // gives 5-7. rank_windows is simply clipped to two rows there.
    int f0 = k <= 1 ? 0 : k >= 6 ? 5 : k - 1;
    file_windows[k] = block(0, 7, f0, f0 + 2);
    rank_windows[k] = block(k - 1, k + 1, 0, 7);
  }
  rook_files = file_masks[0] | file_masks[7];
  queenside_files = block(0, 7, 0, 3);
  kingside_files = block(0, 7, 4, 7);
  static constexpr uint8_t near_files[8] = {0x07, 0x07, 0x0f, 0x1c, 0x38, 0xf0, 0xe0, 0xe0};
  for (int k = 0; k < 8; ++k) near_king_files[k] = near_files[k];
  // An empty byte gives 0, the same as a byte with bit 0 set, so callers must test for empty
  // first.
  for (int v = 0; v < 256; ++v) first_bit_in_byte[v] = v ? std::countr_zero(unsigned(v)) : 0;

  for (Square s = 0; s < 64; ++s) {
    int r = row_of(s), f = file_of(s);
    king_area[s] = king_attacks[s] | square_masks[s];
    rank_neighbours[s] = square_if_on_board(r, f - 1) | square_if_on_board(r, f + 1);
    for (Square t = 0; t < 64; ++t) {
      int dr = std::abs(row_of(t) - r), df = std::abs(file_of(t) - f);
      // The larger of the two differences is the number of king moves on an empty board.
      distance_table[s][t] = dr > df ? dr : df;
      int opposition = 0;
      // Two rows apart on one file scores 2. Other even distances on a file, and two rows plus two
      // files apart, score 1; kings facing each other along a rank score 0.
      if (df == 0 && dr == 2) opposition = 2;
      else if ((df == 0 && dr % 2 == 0) || (df == 2 && dr == 2)) opposition = 1;
      opposition_table[s][t] = opposition;
    }
  }
  for (Square s = 0; s < 64; ++s) {
    knight_king_area[s] = Bitboard();
    for (Square t = 0; t < 64; ++t)
      if (knight_attacks[t].intersects(king_area[s])) knight_king_area[s].set(t);
  }

  for (Color c : {Black, White}) {
    int ahead = forward(c);
    for (Square s = 0; s < 64; ++s) {
      int r = row_of(s), f = file_of(s);
      passed_masks[c][s] = front_span(c, s, f - 1, f + 1);
      file_front_masks[c][s] = front_span(c, s, f, f);
      adjacent_front_masks[c][s] = front_span(c, s, f - 1, f - 1) | front_span(c, s, f + 1, f + 1);
      Bitboard rear;
      // The span starts on the square's own row, so it complements adjacent_front_masks. For White
      // on e4 it holds d4, f4, d3, f3, d2 and f2. The row test sits inside the loop because a
      // start on an edge row must be skipped without ending the walk.
      for (int row = r; row >= 0 && row <= 7; row -= ahead)
        if (row >= 1 && row <= 6) rear |= square_if_on_board(row, f - 1) | square_if_on_board(row, f + 1);
      adjacent_rear_masks[c][s] = rear;

      king_shield_near[c][s] = block(r + ahead, r + ahead, f - 1, f + 1);
      king_shield_far[c][s] = block(r + 2 * ahead, r + 2 * ahead, f - 1, f + 1);
      int homeRow = c == White ? 7 : 0;
      // A king in the corner has only two files ahead of it, so the c- or f-file is added to keep
      // the shield three squares wide.
      if (r == homeRow && (f == 0 || f == 7)) {
        int extraFile = f == 0 ? 2 : 5;
        king_shield_near[c][s] |= square_if_on_board(r + ahead, extraFile);
      }
      if ((r == homeRow || r == homeRow + ahead) && (f == 0 || f == 7)) {
        int extraFile = f == 0 ? 2 : 5;
        king_shield_far[c][s] |= square_if_on_board(homeRow + 2 * ahead, extraFile);
      }

      // Edge files get the same four-file width as their neighbours. For a White king on g1 the
      // zone is e1-h3 plus f4-h5.
      int wide0 = f == 0 ? 0 : f == 7 ? 4 : f - 2;
      int wide1 = f == 0 ? 3 : f == 7 ? 7 : f + 2;
      Bitboard zone;
      for (int i = 0; i <= 2; ++i) zone |= block(r + i * ahead, r + i * ahead, wide0, wide1);
      for (int i = 3; i <= 4; ++i) zone |= block(r + i * ahead, r + i * ahead, f - 1, f + 1);
      king_zone[c][s] = zone;
    }
  }

  // For a White pawn on p (ranks 2-7) and a defending king on k: can the king
  // still catch it, with the pawn's side to move (t = 1) or the defender's (t = 0)?
  for (Square k = 0; k < 64; ++k) {
    unstoppable_pawn_masks[0][k] = unstoppable_pawn_masks[1][k] = Bitboard();
    for (Square p = 8; p < 56; ++p) {
      int q = file_of(p);
      // This is one more than the single steps left to promotion, and q doubles as the promotion
      // square because row 0 holds squares 0-7.
      int toGo = rank_table[p];
      // A set bit means the king is too late. With a pawn on e6 (toGo 3) and the king on h7, three
      // moves from e8, the bit is set when the pawn moves first, but not when the king does.
      if (rank_table[k] > toGo || distance_table[k][q] >= toGo) unstoppable_pawn_masks[1][k].set(p);
      if (rank_table[k] - toGo > 1 || distance_table[k][q] > toGo) unstoppable_pawn_masks[0][k].set(p);
    }
  }
}
