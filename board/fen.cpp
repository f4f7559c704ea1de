// Reading the first four fields of a FEN: placement, side, castling rights
// and en-passant square.  The move counters are never read; a position set
// here has a half-move clock of 0.
#include "board/fen.h"

#include <cctype>
#include <cstring>

#include "board/board.h"
#include "board/move_builder.h"

namespace {

const char* skip_space(const char* p) {
  while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
  return p;
}

Piece piece_from_letter(char c) {
  static const char letters[] = "pnbrqk";
  const char* at = std::strchr(letters, std::tolower(static_cast<unsigned char>(c)));
  if (c == '\0' || at == nullptr) return Empty;
  const PieceType type = PieceType(at - letters + 1);
  return make_piece(type, std::isupper(static_cast<unsigned char>(c)) ? White : Black);
}

// The pawn on `pawn` can just have made a double step: it belongs to the side
// not to move, stands on its fourth rank, and the two squares it crossed are empty.
bool double_step_possible(const Board& b, Square pawn) {
  const Color mover = 1 - b.sideToMove();
  const int back = mover == White ? 8 : -8;  // toward the pawn's start square
  if (pawn < 0 || pawn > 63 || row_of(pawn) != (mover == White ? 4 : 3)) return false;
  return b[pawn] == make_piece(Pawn, mover) && b[pawn + back] == Empty && b[pawn + 2 * back] == Empty;
}

// A side that keeps a castling right has its king and that rook at home.
bool castling_backed(const Board& b, Color c) {
  const int status = b.state.castleStatus[c];
  if (status < CanCastleBoth || status > CantCastle) return false;
  if (status > CanCastleQueenSide) return true;
  const Square home = c == White ? 56 : 0;
  if (b[home + 4] != make_piece(King, c)) return false;
  if (status != CanCastleQueenSide && b[home + 7] != make_piece(Rook, c)) return false;
  if (status != CanCastleKingSide && b[home] != make_piece(Rook, c)) return false;
  return true;
}

}  // namespace

bool is_valid_position(const Board& b) {
  int kings[2] = {0, 0};
  for (Square s = 0; s < 64; ++s) {
    const Piece p = b[s];
    if (p == Empty) continue;
    if (p < 0 || p > 14 || type_of(p) < Pawn || type_of(p) > King) return false;
    if (type_of(p) == King) ++kings[color_of(p)];
  }
  if (kings[Black] != 1 || kings[White] != 1) return false;
  if ((b.pawns[Black] | b.pawns[White]).intersects(rank_masks[0] | rank_masks[7])) return false;
  if (b.material[Black].men > 16 || b.material[White].men > 16) return false;
  if (b.sideToMove() != White && b.sideToMove() != Black) return false;
  if (b.squareAttacked(b.kingSquare(b.oppositeSide()), b.sideToMove())) return false;
  if (!castling_backed(b, White) || !castling_backed(b, Black)) return false;
  if (b.enPassantSq() != InvalidSquare && !double_step_possible(b, b.enPassantSq())) return false;
  return true;
}

namespace {

// The steps of the reader on a scratch board; false on any error.
bool parse_into(Board& b, const char* text) {
  b.reset();
  for (Square s = 0; s < 64; ++s) b[s] = Empty;
  const char* p = skip_space(text);

  // Placement: eight rows from rank 8, each adding up to exactly eight squares.
  for (int row = 0; row < 8; ++row) {
    if (row > 0 && *p++ != '/') return false;
    int file = 0;
    while (*p != '/' && *p != '\0' && !std::isspace(static_cast<unsigned char>(*p))) {
      if (*p >= '1' && *p <= '8') {
        file += *p - '0';
      } else {
        const Piece piece = piece_from_letter(*p);
        if (piece == Empty || file >= 8) return false;
        b[8 * row + file++] = piece;
      }
      if (file > 8) return false;
      ++p;
    }
    if (file != 8) return false;
  }

  p = skip_space(p);
  const char sideLetter = char(std::toupper(static_cast<unsigned char>(*p)));
  if (sideLetter != 'W' && sideLetter != 'B') return false;
  b.setSideToMove(sideLetter == 'W' ? White : Black);
  p = skip_space(p + 1);

  if (*p == '-') {
    b.setCastleStatus(CantCastle, White);
    b.setCastleStatus(CantCastle, Black);
    ++p;
  } else {
    bool rights[4] = {false, false, false, false};  // K, Q, k, q
    static const char letters[] = "KQkq";
    do {
      const char* at = *p ? std::strchr(letters, *p) : nullptr;
      if (at == nullptr) return false;
      rights[at - letters] = true;
      ++p;
    } while (*p != '\0' && !std::isspace(static_cast<unsigned char>(*p)));
    auto status = [](bool kingSide, bool queenSide) {
      return kingSide ? (queenSide ? CanCastleBoth : CanCastleKingSide) : (queenSide ? CanCastleQueenSide : CantCastle);
    };
    b.setCastleStatus(status(rights[0], rights[1]), White);
    b.setCastleStatus(status(rights[2], rights[3]), Black);
  }
  b.recompute();

  p = skip_space(p);
  if (*p != '-') {
    if (!std::isalpha(static_cast<unsigned char>(*p))) return false;
    const Square named = square_from_text(p);
    if (named == InvalidSquare) return false;
    // The square of the pawn that advanced: one rank nearer its own side.
    b.state.epSquare = b.sideToMove() == White ? named + 8 : named - 8;
    if (b.state.epSquare < 0 || b.state.epSquare > 63) return false;
  }
  if (!is_valid_position(b)) return false;

  // The en-passant square is kept only when a pawn of the side to move can take.
  const Square pawn = b.state.epSquare;
  if (pawn != InvalidSquare &&
      !ep_neighbours[file_of(pawn)][b.oppositeSide()].intersects(b.pawns[b.sideToMove()]))
    b.state.epSquare = InvalidSquare;
  b.state.hash = b.computeHash();
  b.appendRepetition(b.state.hash);
  return true;
}

}  // namespace

bool parse_fen(Board& board, const char* text) {
  if (text == nullptr) return false;
  Board scratch;
  if (!parse_into(scratch, text)) return false;
  board = scratch;
  return true;
}

std::istream& read_fen(std::istream& in, Board& board) {
  constexpr int MaxText = 127;
  char text[MaxText + 1];
  int stored = 0;
  if (in.good()) {
    // Blanks before the placement and runs of blanks between fields are
    // allowed; the blank after the fourth field ends the text.
    int fields = 0;
    bool inField = false;
    int c = in.get();
    while (c != '\n' && c != std::char_traits<char>::eof() && stored < MaxText) {
      text[stored++] = char(c);
      if (!std::isspace(c)) {
        inField = true;
      } else if (inField) {
        inField = false;
        ++fields;
      }
      if (!in.good() || fields == 4) break;
      c = in.get();
    }
  }
  text[stored] = '\0';
  if (!in.fail() && !parse_fen(board, text)) in.setstate(std::ios::failbit);
  return in;
}
