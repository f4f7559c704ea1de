// Writing moves and scores as text.
#include <cstdio>
#include <sstream>

#include "board/board.h"
#include "board/limits.h"
#include "board/move_generator.h"
#include "board/notation.h"
#include "board/score.h"
#include "board/see.h"

namespace {

// Appends characters to a caller's buffer, never past its end.
class TextOut {
 public:
  TextOut(char* out, size_t size) : out_(out), size_(size) {
    // Terminates the text before anything is written, so the buffer is a valid string from the
    // start; a zero size leaves it untouched.
    if (size_ > 0) out_[0] = '\0';
  }
  TextOut& put(char c) {
    // One byte is kept for the terminator: a size of 4 holds three characters, and further ones
    // are dropped silently.
    if (length_ + 1 < size_) {
      out_[length_++] = c;
      out_[length_] = '\0';
    }
    return *this;
  }
  TextOut& put(const char* text) {
    while (*text) put(*text++);
    return *this;
  }
  TextOut& square(Square s) { return put(file_char(s)).put(rank_char(s)); }

 private:
  char* out_;
  size_t size_;
  size_t length_ = 0;
};

constexpr char PieceLetters[] = "?PNBRQK?";

// The start square's file, rank or both when another man of the same kind
// also attacks the destination (pins are not considered).
void disambiguate(const Board& board, Move move, TextOut& text) {
  // The set includes the moving man itself, so the board must still be in the position before the
  // move, and a count of one means no rival.
  Bitboard attackers = attackers_of(board, move.dest(), board.sideToMove());
  if (attackers.bitCount() <= 1) return;
  const Square from = move.start();
  int n = 0, sameFile = 0, sameRank = 0;
  while (!attackers.isZero()) {
    const Square s = attackers.popFirst();
    // The mover passes this test too, so each of the three counters includes it.
    if (type_of(board[s]) != move.pieceMoved()) continue;
    ++n;
    if (file_of(s) == file_of(from)) ++sameFile;
    if (row_of(s) == row_of(from)) ++sameRank;
  }
  if (n <= 1) return;
  // A count of 1 means the mover is alone on that line. Knights on b1 and f3 going to d2 give
  // "Nbd2"; rooks on a1 and a5 going to a3 share the file, so the rank decides: "R1a3".
  if (sameFile == 1) text.put(file_char(from));
  else if (sameRank == 1) text.put(rank_char(from));
  else text.square(from);
}

// "+" when the move gives check, "#" when it mates.
void check_suffix(const Board& board, Move move, TextOut& text) {
  // The move is played on a copy, so the caller's board stays as it was.
  Board after = board;
  after.doMove(move);
  if (after.checkStatus() != InCheck) return;
  Move_Generator generator(after, nullptr, 0, NullMove);
  Move evasions[MaxMoves];
  // The side to move in the copy is the one in check, so no evasions means mate.
  text.put(generator.generateEvasions(evasions) > 0 ? '+' : '#');
}

}  // namespace

char piece_char(PieceType type) { return PieceLetters[type & 7]; }
char file_char(Square square) { return char('a' - 1 + file_table[square]); }
// Rows count down from rank 8: a square on rank 4 has table value 5, and '9' - 5 is '4'.
char rank_char(Square square) { return char('9' - rank_table[square]); }

void move_to_san(const Board& board, Move move, char* out, size_t size) {
  TextOut text(out, size);
  if (move.isNull()) {
    text.put("(null)");
    return;
  }
  if (move.type() == KingSideCastle || move.type() == QueenSideCastle) {
    text.put(move.type() == KingSideCastle ? "O-O" : "O-O-O");
  } else if (move.pieceMoved() == Pawn) {
    // The start file is written for every pawn capture, so pawns skip disambiguate.
    if (move.isCapture()) text.put(file_char(move.start())).put('x');
    text.square(move.dest());
    if (move.type() == Promotion) text.put('=').put(piece_char(move.promoteTo()));
  } else {
    text.put(piece_char(move.pieceMoved()));
    disambiguate(board, move, text);
    if (move.isCapture()) text.put('x');
    text.square(move.dest());
  }
  check_suffix(board, move, text);
}

void move_to_coord_text(Move move, char* out, size_t size) {
  TextOut text(out, size);
  if (move.isNull()) {
    text.put("0000");
    return;
  }
  text.square(move.start()).square(move.dest());
  if (move.type() == Promotion) text.put(char(piece_char(move.promoteTo()) - 'A' + 'a'));
}

void print_move(std::ostream& out, Move move) {
  if (move.isNull()) {
    out << "(null)";
    return;
  }
  out << file_char(move.start()) << rank_char(move.start()) << (move.isCapture() ? 'x' : '-')
      << file_char(move.dest()) << rank_char(move.dest());
  if (move.promoteTo() != Empty && move.promoteTo() != NoPiece) out << '=' << piece_char(move.promoteTo());
}

void score_to_text(int score, char* out, size_t size) {
  if (size == 0) return;
  // Mate scores count plies, the text counts moves: 9997 is three plies away and prints "+Mate2".
  if (score <= -MateRange) std::snprintf(out, size, "-Mate%d", mated_moves(score));
  else if (score >= MateRange) std::snprintf(out, size, "+Mate%d", mate_moves(score));
  else std::snprintf(out, size, "%+6.2f", score / double(PawnScore));
}

std::string san_text(const Board& board, Move move) {
  char text[MoveTextSize];
  move_to_san(board, move, text);
  return text;
}

std::string move_text(Move move) {
  std::ostringstream text;
  print_move(text, move);
  return text.str();
}
