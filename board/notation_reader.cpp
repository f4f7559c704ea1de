// Reading moves from SAN, coordinate and castling texts for the side to move.
// Every result passes the legality gate, so whatever the text, the board can
// make the move it gets.
#include <cctype>
#include <string>
#include <string_view>

#include "board/board.h"
#include "board/legal_move.h"
#include "board/move_builder.h"
#include "board/notation.h"
#include "board/see.h"

namespace {

// A text read character by character; beyond its end every character is NUL.
class Text {
 public:
  explicit Text(const char* text) : text_(text ? text : "") {}
  char operator[](size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
  Text from(size_t i) const { return Text(text_.substr(i < text_.size() ? i : text_.size())); }
  bool contains(char c) const { return text_.find(c) != std::string_view::npos; }
  size_t size() const { return text_.size(); }
  std::string_view view() const { return text_; }
  // The square named by characters i and i + 1, or 127.
  Square square(size_t i) const {
    const char name[2] = {(*this)[i], (*this)[i + 1]};
    return name[0] == '\0' ? InvalidSquare : square_from_text(name);
  }

 private:
  explicit Text(std::string_view text) : text_(text) {}
  std::string_view text_;
};

bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool is_upper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }

PieceType promotion_from_char(char c) {
  switch (c) {
    case 'N': return Knight;
    case 'B': return Bishop;
    case 'R': return Rook;
    case 'Q': return Queen;
    default: return NoPiece;
  }
}

Text skip_blanks(const char* text) {
  Text t(text);
  size_t i = 0;
  while (std::isspace(static_cast<unsigned char>(t[i]))) ++i;
  return t.from(i);
}

constexpr int last_row(Color side) { return side == White ? 0 : 7; }

// The move from origin to dest as the text describes it; NullMove when the
// origin holds no man of the side to move, or a pawn reaches the last rank
// without a promotion piece.
Move build_move(const Board& board, Square origin, Square dest, PieceType promotion) {
  if (origin == InvalidSquare || board[origin] == Empty || color_of(board[origin]) != board.sideToMove())
    return NullMove;
  const Move m = create_move(board, origin, dest, promotion);
  if (m.type() == Promotion && promotion == NoPiece) return NullMove;
  return m;
}

Move castling_text_to_move(const Board& board, Text t, Color side) {
  std::string castle(t.view().substr(0, 9));
  for (char& c : castle)
    if (c == '0') c = 'O';
  size_t cut = castle.find('+');
  if (cut == std::string::npos) cut = castle.find('#');
  if (cut != std::string::npos) castle.resize(cut);
  for (char& c : castle) c = char(std::toupper(static_cast<unsigned char>(c)));
  return coord_text_to_move(board, castle.c_str(), side);
}

}  // namespace

PieceType piece_type_from_char(char c) {
  static constexpr char letters[] = "PNBRQK";
  for (int i = 0; i < 6; ++i)
    if (c == letters[i]) return PieceType(i + 1);
  return NoPiece;
}

Move text_to_move(const Board& board, Color side, const char* input) {
  const Text t = skip_blanks(input);
  const char c = t[0];
  if (!is_letter(c) && c != '0') return NullMove;
  if (c == 'O' || c == 'o' || c == '0') return find_legal_move(board, castling_text_to_move(board, t, side));

  PieceType type;
  int pawnFile = -1, file = -1, row = -1;  // 0-based, -1 when not read
  Square origin = InvalidSquare;
  bool capture = false;
  size_t i = 1;
  if (is_upper(c)) {
    type = piece_type_from_char(c);
    if (type == NoPiece) return NullMove;
    if (type != Pawn) {
      // The origin is given in full when a square follows the letter and
      // then a '-', an 'x' or another square (Ng1-f3, Rd1xd7, Qh4e1).
      const Text rest = t.from(1);
      if (is_letter(rest[0]) && is_digit(rest[1]) &&
          (rest.from(2).contains('-') || rest.from(2).contains('x') || (is_letter(rest[2]) && is_digit(rest[3])))) {
        origin = rest.square(0);
        if (origin == InvalidSquare) return NullMove;
        i = 3;
      } else if (is_digit(rest[0])) {
        row = '8' - rest[0];
        i = 2;
      } else if (rest[0] == 'x') {
        capture = true;
        i = 2;
      } else if (is_letter(rest[0]) && is_letter(rest[1])) {
        file = rest[0] - 'a';
        i = 2;
      }
    }
  } else {
    type = Pawn;
    pawnFile = c - 'a';
    if (t[1] == 'x' || is_letter(t[1])) {
      capture = true;
    } else if (is_digit(t[1]) && (t[2] == '-' || t[2] == 'x')) {
      origin = t.square(0);
      if (origin == InvalidSquare) return NullMove;
      i = 2;
    } else {
      i = 0;  // a push: the text begins with the destination
      pawnFile = -1;
    }
  }

  if (t[i] == 'x') {
    capture = true;
    ++i;
  } else if (t[i] == '-') {
    ++i;
  }
  const Square dest = t.square(i);
  if (dest == InvalidSquare) return NullMove;
  // A push (e4, Pe4) runs on the destination's file.
  if (type == Pawn && pawnFile < 0 && !capture) pawnFile = file_of(dest);
  i += 2;

  PieceType promotion = NoPiece;
  if (t[i] == '=') {
    if (type != Pawn) return NullMove;
    promotion = promotion_from_char(t[i + 1]);
    if (promotion == NoPiece) return NullMove;
  } else if (type == Pawn && is_upper(t[i])) {
    promotion = promotion_from_char(t[i]);
    if (promotion == NoPiece) return NullMove;
  }

  const Color us = board.sideToMove();
  if (board[dest] != Empty) {
    if (color_of(board[dest]) == us) return NullMove;
    capture = true;
  }

  Move move = NullMove;
  const int behind = us == White ? 8 : -8;
  if (origin != InvalidSquare) {
    move = build_move(board, origin, dest, promotion);
  } else if (type == Pawn && board[dest] == Empty) {
    // En passant or a push: the origin lies behind the destination on the
    // pawn's file.  A P text names no file for a capture.
    if (pawnFile < 0 || pawnFile > 7) return NullMove;
    const bool pushRule = !capture || row_of(dest) == last_row(us);
    Square from = make_square(row_of(dest), pawnFile) + behind;
    if (from < 0 || from > 63) return NullMove;
    const int fourthRow = us == White ? 4 : 3;
    if (pushRule && board[from] == Empty && row_of(dest) == fourthRow) from += behind;
    if (board[from] == Empty) return NullMove;
    move = build_move(board, from, dest, promotion);
  } else {
    // Every other case: the one man of the kind read, on the file and rank
    // read, that attacks the destination and may legally go there.
    Bitboard candidates = attackers_of(board, dest, side);
    if (candidates.isZero()) return NullMove;
    if (type == Pawn && pawnFile >= 0) file = pawnFile;
    int legal = 0;
    while (!candidates.isZero()) {
      const Square from = candidates.popFirst();
      const Piece man = board[from];
      if (type_of(man) != type || color_of(man) != us) continue;
      if ((file >= 0 && file_of(from) != file) || (row >= 0 && row_of(from) != row)) continue;
      const Move tried = find_legal_move(board, build_move(board, from, dest, promotion));
      if (tried.isNull()) continue;
      move = tried;
      ++legal;
    }
    if (legal != 1) return NullMove;
  }
  return find_legal_move(board, move);
}

Move coord_text_to_move(const Board& board, const char* text, Color side) {
  const std::string_view whole(text ? text : "");
  const Square king = side == White ? 60 : 4;
  if (whole == "O-O") return pack_move(king, king + 2, NoPiece, King, Empty, KingSideCastle);
  if (whole == "O-O-O") return pack_move(king, king - 2, NoPiece, King, Empty, QueenSideCastle);

  const Text t = skip_blanks(text);
  const Square start = t.square(0);
  const size_t d = (t[2] == 'x' || t[2] == '-') ? 3 : 2;
  const Square dest = t.square(d);
  if (start == InvalidSquare || dest == InvalidSquare) return NullMove;
  PieceType promotion = NoPiece;
  if (t[d + 2] == '=') {
    promotion = promotion_from_char(t[d + 3]);
    if (promotion == NoPiece) return NullMove;
  }
  return create_move(board, start, dest, promotion);
}

Move parse_move(const Board& board, const char* input) {
  const Move m = text_to_move(board, board.sideToMove(), input);
  if (!m.isNull()) return m;

  const Text t(input);
  const std::string_view whole = t.view();
  if (whole == "o-o" || whole == "o-o-o" || whole == "O-O" || whole == "O-O-O") {
    const std::string upper = whole.size() == 3 ? "O-O" : "O-O-O";
    return find_legal_move(board, coord_text_to_move(board, upper.c_str(), board.sideToMove()));
  }

  const Square start = t.square(0), dest = t.square(2);
  if (start == InvalidSquare || dest == InvalidSquare) return NullMove;
  const PieceType promotion =
      promotion_from_char(char(std::toupper(static_cast<unsigned char>(t[4]))));
  return find_legal_move(board, build_move(board, start, dest, promotion));
}

bool is_move_text(const Board& board, const char* input) {
  const Text t(input);
  if (is_letter(t[0]) && is_digit(t[1]) && is_letter(t[2]) && is_digit(t[3])) return true;
  const std::string_view whole = t.view();
  if (whole.starts_with("o-o") || whole.starts_with("O-O")) return true;
  return !text_to_move(board, board.sideToMove(), input).isNull();
}
