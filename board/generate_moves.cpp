// The generators of the position outside check: captures and promotions,
// quiet moves and castling, and quiet checking moves.  Their output order is
// fixed (the opening book numbers moves by it): pawns before pieces, men by
// square from a8 to h1, destinations ascending, slider rays in table order.
#include "board/board.h"
#include "board/castling.h"
#include "board/move_builder.h"
#include "board/move_generator.h"
#include "board/pawn_steps.h"

namespace {

// Queen and knight always; rook and bishop only at the root, where the book
// and the legality gate need every move.
inline void add_promotions(MoveSink& out, Square from, Square to, PieceType captured, int ply) {
  out.add(pack_move(from, to, Queen, Pawn, captured, Promotion));
  out.add(pack_move(from, to, Knight, Pawn, captured, Promotion));
  if (ply == 0) {
    out.add(pack_move(from, to, Rook, Pawn, captured, Promotion));
    out.add(pack_move(from, to, Bishop, Pawn, captured, Promotion));
  }
}

// Moves the whole set of pawns in one shift and recovers each start by subtracting the step: with
// step -9 a pawn on 36 lands on 27, and 27 + 9 is 36 again. The from mask picks the pawns that may
// take this step.
template <Color Us>
void pawn_captures(const Board& board, MoveSink& out, int step, Bitboard from, int ply) {
  using P = PawnSteps<Us>;
  Bitboard targets = shift_by(board.pawns[Us] & from, step) & board.occupied[P::Them];
  while (!targets.isZero()) {
    const Square to = targets.popFirst();
    const PieceType captured = type_of(board[to]);
    if (P::LastRank.isSet(to)) add_promotions(out, to - step, to, captured, ply);
    else out.add(pack_move(to - step, to, NoPiece, Pawn, captured, NormalMove));
  }
}

// Pawn captures come first, then promotions by a push, en passant and the captures by pieces. Pins
// and attacked squares are not tested, so a move may leave its own king in check; a caller has to
// try it, as first_safe_move does on a copy.
template <Color Us>
void generate_captures(const Board& board, MoveSink& out, int ply) {
  using P = PawnSteps<Us>;
  pawn_captures<Us>(board, out, P::FirstCapture, P::FirstCaptureFrom, ply);
  pawn_captures<Us>(board, out, P::SecondCapture, P::SecondCaptureFrom, ply);

  // Promotions by a plain push belong to this stage although nothing is taken;
  // generate_non_captures masks out the last rank so that they are not listed twice.
  Bitboard pushes = shift_by(board.pawns[Us] & P::SeventhRank, P::Up) & ~board.allOccupied;
  while (!pushes.isZero()) {
    const Square to = pushes.popFirst();
    add_promotions(out, to - P::Up, to, Empty, ply);
  }

  const Square e = board.enPassantSq();
  // The en-passant square is that of the pawn to be taken, not the one landed on: for a black pawn
  // on 27 White moves from 28 or 26 to 19.
  if (e != InvalidSquare && board[e + P::Up] == Empty) {
    const Piece ownPawn = make_piece(Pawn, Us);
    // The file tests stop a neighbour from wrapping to another row: beside 31 on the h-file, 32 is
    // already on the a-file.
    if (file_of(e) != 7 && board[e + 1] == ownPawn)
      out.add(pack_move(e + 1, e + P::Up, NoPiece, Pawn, Pawn, EnPassant));
    if (file_of(e) != 0 && board[e - 1] == ownPawn)
      out.add(pack_move(e - 1, e + P::Up, NoPiece, Pawn, Pawn, EnPassant));
  }

  const Bitboard enemies = board.occupied[P::Them];
  Bitboard men = board.occupied[Us] & ~board.pawns[Us];
  while (!men.isZero()) {
    const Square from = men.popFirst();
    const PieceType type = type_of(board[from]);
    Bitboard targets = piece_attacks(board, type, from) & enemies;
    if (type == King) targets &= ~king_zone_of(board.kingSquare(P::Them));
    while (!targets.isZero()) {
      const Square to = targets.popFirst();
      out.add(pack_move(from, to, NoPiece, type, type_of(board[to]), NormalMove));
    }
  }
}

// King side comes before queen side. The move is written as a two-square king step, but doMove
// goes by the move kind and the king's own square.
template <Color Us>
void generate_castling(Board& board, MoveSink& out) {
  const Square K = board.kingSquare(Us);
  if (king_side_castle_open(board, Us)) out.add(pack_move(K, K + 2, NoPiece, King, Empty, KingSideCastle));
  if (queen_side_castle_open(board, Us)) out.add(pack_move(K, K - 2, NoPiece, King, Empty, QueenSideCastle));
}

// Slider moves to the targets along the rays of the square, in the order of
// quiet_ray_moves: the rays in table order, each outward.  Bishop rays 0 and 1 (-7, -9) and rook rays 0
// and 3 (-8, -1) run toward lower squares.
// Quiet slider moves along the rays of a table, outward until the first man.
template <typename Rays>
void quiet_ray_moves(const Board& board, MoveSink& out, Square from, PieceType type, const Rays& rays) {
  for (const auto& ray : rays)
    for (int to : ray) {
      // The end mark has to be tested first, since it is not a square to look up. The break ends
      // this ray only.
      if (to == EndOfList || board[to] != Empty) break;
      out.add(pack_move(from, to, NoPiece, type, Empty, NormalMove));
    }
}

// Picks the nearest target first so that the order matches quiet_ray_moves. On a ray toward lower
// squares the nearest is the highest: from 36 with targets 12 and 20 on ray 0, lastSquare gives 20
// before 12.
template <PieceType Slider>
void ray_moves(MoveSink& out, Square from, PieceType type, Bitboard targets) {
  if (targets.isZero()) return;
  const auto& rays = Slider == Bishop ? bishop_ray_masks[from] : rook_ray_masks[from];
  for (int dir = 0; dir < 4; ++dir) {
    const bool towardLower = Slider == Bishop ? dir < 2 : dir == 0 || dir == 3;
    for (Bitboard on = rays[dir] & targets; !on.isZero();) {
      const Square to = towardLower ? on.lastSquare() : on.firstSquare();
      on.clear(to);
      out.add(pack_move(from, to, NoPiece, type, Empty, NormalMove));
    }
  }
}

// Here castling leads, then the pieces follow by square, and the pawn pushes come last.
template <Color Us>
void generate_non_captures(Board& board, MoveSink& out) {
  using P = PawnSteps<Us>;
  generate_castling<Us>(board, out);

  const Bitboard empty = ~board.allOccupied;
  Bitboard men = board.occupied[Us] & ~board.pawns[Us];
  while (!men.isZero()) {
    const Square from = men.popFirst();
    const PieceType type = type_of(board[from]);
    Bitboard targets;
    switch (type) {
      case Knight: targets = knight_attacks[from] & empty; break;
      // The slider cases write their own moves ray by ray, so continue skips the shared loop
      // below, which would put the destinations in ascending order.
      case Bishop: quiet_ray_moves(board, out, from, type, bishop_rays[from]); continue;
      case Rook: quiet_ray_moves(board, out, from, type, rook_rays[from]); continue;
      case Queen:
        quiet_ray_moves(board, out, from, type, bishop_rays[from]);
        quiet_ray_moves(board, out, from, type, rook_rays[from]);
        continue;
      // Only a king gets here, as pawns were masked out above. It avoids the other king's
      // neighbourhood, but other attacked squares stay in.
      default: targets = king_attacks[from] & empty & ~king_zone_of(board.kingSquare(P::Them)); break;
    }
    while (!targets.isZero()) out.add(pack_move(from, targets.popFirst(), NoPiece, type, Empty, NormalMove));
  }

  Bitboard pushes = shift_by(board.pawns[Us], P::Up) & empty & ~P::LastRank;
  while (!pushes.isZero()) {
    const Square to = pushes.popFirst();
    out.add(pack_move(to - P::Up, to, NoPiece, Pawn, Empty, NormalMove));
    // The double step follows its own single step at once: a white pawn on 52 gives 44, then 36.
    // Collecting the doubles separately would change the move order.
    if (P::ThirdRank.isSet(to) && board[to + P::Up] == Empty)
      out.add(pack_move(to - P::Up, to + P::Up, NoPiece, Pawn, Empty, NormalMove));
  }
}

// Lists direct checks only: a move that checks by uncovering another man is not looked for, and
// neither are castling or promotions. Like the other quiet moves these are not tested for pins.
template <Color Us>
void generate_checks(const Board& board, MoveSink& out) {
  using P = PawnSteps<Us>;
  const Square k = board.kingSquare(P::Them);
  // Without a king there is no square to index the tables with.
  if (k == InvalidSquare) return;
  const Bitboard empty = ~board.allOccupied;
  // A slider checks from the squares the same slider on the king's square reaches.
  const Bitboard diagonalChecks = board.bishopAttacks(k), straightChecks = board.rookAttacks(k);

  Bitboard men = board.occupied[Us] & ~board.pawns[Us];
  while (!men.isZero()) {
    const Square from = men.popFirst();
    const PieceType type = type_of(board[from]);
    switch (type) {
      case Knight: {
        // Knight moves work the same both ways, so the squares that check the king are those a
        // knight on k attacks.
        Bitboard targets = knight_attacks[from] & empty & knight_attacks[k];
        while (!targets.isZero())
          out.add(pack_move(from, targets.popFirst(), NoPiece, Knight, Empty, NormalMove));
        break;
      }
      case Bishop: ray_moves<Bishop>(out, from, type, board.bishopAttacks(from) & empty & diagonalChecks); break;
      case Rook: ray_moves<Rook>(out, from, type, board.rookAttacks(from) & empty & straightChecks); break;
      case Queen: {
        // The two sets are joined because a queen may arrive on one kind of line and check on the
        // other: from 39 it reaches 12 diagonally and checks a king on 4 along the file.
        const Bitboard checks = empty & (diagonalChecks | straightChecks);
        ray_moves<Bishop>(out, from, type, board.bishopAttacks(from) & checks);
        ray_moves<Rook>(out, from, type, board.rookAttacks(from) & checks);
        break;
      }
      default: break;  // a king gives no direct check
    }
  }

  const Bitboard checkSquares = pawn_attackers[k][Us];
  const Bitboard single = shift_by(board.pawns[Us], P::Up) & empty & ~P::LastRank;
  Bitboard pushes = single & checkSquares;
  while (!pushes.isZero()) {
    const Square to = pushes.popFirst();
    out.add(pack_move(to - P::Up, to, NoPiece, Pawn, Empty, NormalMove));
  }
  // Starts from single, not from pushes: the square passed over must be empty but need not give
  // check itself.
  Bitboard doubles = shift_by(single & P::ThirdRank, P::Up) & empty & checkSquares;
  while (!doubles.isZero()) {
    const Square to = doubles.popFirst();
    out.add(pack_move(to - 2 * P::Up, to, NoPiece, Pawn, Empty, NormalMove));
  }
}

}  // namespace

int Move_Generator::generateCaptures(Move* list, int capacity) const {
  MoveSink out{list, list + capacity};
  if (board->sideToMove() == White) generate_captures<White>(*board, out, ply);
  else generate_captures<Black>(*board, out, ply);
  return int(out.at - list);
}

int Move_Generator::generateNonCaptures(Move* list, int capacity) const {
  MoveSink out{list, list + capacity};
  if (board->sideToMove() == White) generate_non_captures<White>(*board, out);
  else generate_non_captures<Black>(*board, out);
  return int(out.at - list);
}

int Move_Generator::generateChecks(Move* list, int capacity) const {
  MoveSink out{list, list + capacity};
  if (board->sideToMove() == White) generate_checks<White>(*board, out);
  else generate_checks<Black>(*board, out);
  return int(out.at - list);
}

// Only the evasions are free of moves that expose the king; the other branch needs a test by the
// caller. generateChecks is left out because its moves are already among the quiet ones.
int Move_Generator::generateAll(Move* list, int capacity) {
  if (board->checkStatus() == InCheck) return generateEvasions(list, capacity);
  const int n = generateCaptures(list, capacity);
  return n + generateNonCaptures(list + n, capacity - n);
}
