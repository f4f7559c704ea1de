// Check evasions, legal by construction: captures of a single checking man,
// then interpositions on a slider's checking line, then king moves.
#include "board/board.h"
#include "board/move_builder.h"
#include "board/move_generator.h"
#include "board/pawn_steps.h"
#include "board/see.h"

namespace {

// Answers a check in two stages that share the generator's checkers, checkerCount and
// checkerSquare. The capture stage finds the checking men, stores them and, when there is exactly
// one, lists the ways to take it. The second stage reads what was stored, so it must follow on the
// same position; it adds interpositions against a single slider, then king moves, which are the
// whole answer to a double check. Other men's moves pass discoversAttack and the king's pass
// squareAttacked before they are added.
constexpr PieceType EvasionPromotions[4] = {Queen, Rook, Knight, Bishop};

constexpr bool is_slider(PieceType t) { return t == Bishop || t == Rook || t == Queen; }

bool king_present(const Board& board, Color side) {
  const Square king = board.kingSquare(side);
  return king >= 0 && king < 64;
}

// Takes a man off the occupancies for an attack test and puts it back after.
class LiftedMan {
 public:
  // Only contents and the four occupancies change; the bitboards by side and by kind still hold
  // the man.
  LiftedMan(Board& board, Square s) : board_(board), square_(s), piece_(board[s]) {
    board_.contents[s] = Empty;
    toggle();
  }
  ~LiftedMan() {
    toggle();
    board_.contents[square_] = piece_;
  }
  // A copy would run the destructor twice and toggle the man off again.
  LiftedMan(const LiftedMan&) = delete;
  LiftedMan& operator=(const LiftedMan&) = delete;

 private:
  // XOR lets one routine serve both ways, provided the square is occupied on entry and its bits
  // are not changed in between.
  void toggle() {
    const SquareRecord& r = square_records[square_];
    board_.allOccupied ^= r.plain;
    board_.rotatedFiles ^= r.files;
    board_.rotatedA1H8 ^= r.a1h8;
    board_.rotatedA8H1 ^= r.a8h1;
  }

  Board& board_;
  Square square_;
  Piece piece_;
};

template <Color Us>
void evasion_captures(Board& board, MoveSink& out, Square checker) {
  using P = PawnSteps<Us>;
  const PieceType victim = type_of(board[checker]);
  Bitboard capturers = attackers_of(board, checker, Us);
  while (!capturers.isZero()) {
    const Square from = capturers.popFirst();
    const Piece man = board[from];
    const PieceType type = type_of(man);
    if (type == King) {
      // A protected checker is out of the king's reach. Other men need the pin test instead, as
      // leaving their square may open a line on their king.
      if (board.squareAttacked(checker, P::Them)) continue;
    } else if (board.discoversAttack(Us, man, from, checker)) {
      continue;
    }
    if (type == Pawn && P::LastRank.isSet(checker)) {
      for (PieceType promotion : EvasionPromotions)
        out.add(pack_move(from, checker, promotion, Pawn, victim, Promotion));
    } else {
      out.add(pack_move(from, checker, NoPiece, type, victim, NormalMove));
    }
  }

  // The checker may be the pawn that has just advanced two squares; the pin
  // test runs with it taken off the board.
  if (checker != board.enPassantSq()) return;
  // The pawn lands behind the checker, not on it: with a black checker on 27 White's destination
  // is 19, reached from 28 or 26.
  const Square to = checker + P::Up;
  if (board[to] != Empty) return;
  const Piece ownPawn = make_piece(Pawn, Us);
  for (int step : {1, -1}) {
    // Without this a step off the h-file would wrap to the next row, as from 31 to 32.
    if (file_of(checker) == (step > 0 ? 7 : 0)) continue;
    const Square from = checker + step;
    if (board[from] != ownPawn) continue;
    bool pinned;
    {
      // En passant takes two men off the board, so a line that the checker alone still blocks
      // would otherwise be missed. The block's end puts it back before the move is added.
      LiftedMan lifted(board, checker);
      pinned = board.discoversAttack(Us, ownPawn, from, to);
    }
    if (!pinned) out.add(pack_move(from, to, NoPiece, Pawn, Pawn, EnPassant));
  }
}

template <Color Us>
void interpositions(Board& board, MoveSink& out, Square checker, Square king) {
  using P = PawnSteps<Us>;
  // No line joins them on a board that an illegal position has corrupted:
  // nothing can be put between.
  const int step = directions[checker][king];
  if (step == 0) return;
  Bitboard between;
  // The step leads from the checker to the king: a rook on 4 and a king on 60 give 8 and the
  // squares 12 to 52. An adjacent checker leaves the set empty.
  for (Square s = checker + step; s != king; s += step) between.set(s);
  if (between.isZero()) return;

  const Piece ownPawn = make_piece(Pawn, Us);
  const Bitboard empty = ~board.allOccupied;
  const Bitboard single = shift_by(board.pawns[Us], P::Up) & empty;
  Bitboard pushes = single & between;
  while (!pushes.isZero()) {
    const Square to = pushes.popFirst();
    const Square from = to - P::Up;
    if (board.discoversAttack(Us, ownPawn, from, to)) continue;
    if (P::LastRank.isSet(to)) {
      for (PieceType promotion : EvasionPromotions)
        out.add(pack_move(from, to, promotion, Pawn, Empty, Promotion));
    } else {
      out.add(pack_move(from, to, NoPiece, Pawn, Empty, NormalMove));
    }
  }
  // single is not yet cut down to the checking line, so the square passed over need only be empty.
  // A white pawn on 52 goes by 44 to 36.
  Bitboard doubles = shift_by(single & P::ThirdRank, P::Up) & empty & between;
  while (!doubles.isZero()) {
    const Square to = doubles.popFirst();
    const Square from = to - 2 * P::Up;
    if (!board.discoversAttack(Us, ownPawn, from, to))
      out.add(pack_move(from, to, NoPiece, Pawn, Empty, NormalMove));
  }

  Bitboard men = board.occupied[Us] & ~board.pawns[Us];
  while (!men.isZero()) {
    const Square from = men.popFirst();
    const Piece man = board[from];
    const PieceType type = type_of(man);
    if (type == King) continue;
    Bitboard targets = piece_attacks(board, type, from) & between;
    while (!targets.isZero()) {
      const Square to = targets.popFirst();
      if (!board.discoversAttack(Us, man, from, to))
        out.add(pack_move(from, to, NoPiece, type, Empty, NormalMove));
    }
  }
}

template <Color Us>
void king_evasions(Board& board, MoveSink& out, Bitboard checkers, int checkerCount, Square checkerSquare) {
  using P = PawnSteps<Us>;
  const Square king = board.kingSquare(Us);
  Bitboard candidates = king_attacks[king] & ~board.occupied[Us] & ~pawn_attacks(board, P::Them) &
                        ~king_zone_of(board.kingSquare(P::Them));
  while (!candidates.isZero()) {
    const Square to = candidates.popFirst();
    if (board.squareAttacked(to, P::Them)) continue;
    // With one checker evasion_captures has already listed the king's capture of it, and this
    // would be a duplicate. With two that stage listed nothing, so the capture must come from
    // here.
    if (checkerCount <= 1 && to == checkerSquare) continue;
    // The square behind the king on a slider's line is hidden from the
    // attack test by the king's own body.
    bool behind = false;
    // A rook on 4 checking a king on 36 has step 8 toward 44, and 36 + 8 is 44, so that retreat is
    // dropped.
    for (Bitboard c = checkers; !c.isZero() && !behind;) {
      const Square from = c.popFirst();
      const int step = directions[from][to];
      behind = is_slider(type_of(board[from])) && step != 0 && king + step == to;
    }
    if (!behind) out.add(pack_move(king, to, NoPiece, King, type_of(board[to]), NormalMove));
  }
}

}  // namespace

int Move_Generator::generateEvasionCaptures(Move* list, int capacity) {
  const Color us = board->sideToMove();
  // Cleared before the first return, so that generateBlocksAndKingMoves cannot act on the checkers
  // of an earlier position.
  checkerCount = 0;
  checkerSquare = InvalidSquare;
  checkers = Bitboard();
  // A king taken in an illegal position leaves nothing to evade with.
  if (!king_present(*board, us)) return 0;
  checkers = attackers_of(*board, board->kingSquare(us), 1 - us);
  checkerCount = checkers.bitCount();
  checkerSquare = InvalidSquare;
  if (checkerCount != 1) return 0;
  checkerSquare = checkers.firstSquare();
  MoveSink out{list, list + capacity};
  if (us == White) evasion_captures<White>(*board, out, checkerSquare);
  else evasion_captures<Black>(*board, out, checkerSquare);
  return int(out.at - list);
}

int Move_Generator::generateBlocksAndKingMoves(Move* list, int capacity) const {
  MoveSink out{list, list + capacity};
  const Color us = board->sideToMove();
  if (!king_present(*board, us)) return 0;
  // Knight and pawn checks have no line to block, and one man cannot be relied on to block two.
  if (checkerCount == 1 && is_slider(type_of((*board)[checkerSquare]))) {
    if (us == White) interpositions<White>(*board, out, checkerSquare, board->kingSquare(us));
    else interpositions<Black>(*board, out, checkerSquare, board->kingSquare(us));
  }
  if (us == White) king_evasions<White>(*board, out, checkers, checkerCount, checkerSquare);
  else king_evasions<Black>(*board, out, checkers, checkerCount, checkerSquare);
  return int(out.at - list);
}

int Move_Generator::generateEvasions(Move* list, int capacity) {
  const int captures = generateEvasionCaptures(list, capacity);
  return captures + generateBlocksAndKingMoves(list + captures, capacity - captures);
}
