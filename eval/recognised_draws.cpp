#include "eval/recognised_draws.h"

#include "board/board.h"
#include "board/tables.h"
#include "eval/bitbases.h"
#include "eval/material_signatures.h"

namespace {

// Any side above this value has more than its king and one minor piece.
constexpr int MinorPieceLimit = 2200;
// ... more than its king and two knights.
constexpr int TwoKnightsLimit = 2384;

constexpr Square PromotionCorner[2][2] = {
    {56, 63},  // Black pawn: a1, h1
    {0, 7},    // White pawn: a8, h8
};

// The defender Them has a bare king against Us.
template <Color Us>
bool lone_king_draw(const Board& board) {
  constexpr Color Them = opposite_side(Us);
  switch (board.material[Us].info) {
    case SignatureKP: {
      // Only a rook pawn is a recognised draw; the bitbase decides which.
      if (!board.pawns[Us].intersects(rook_files)) return false;
      Square pawn = board.pawns[Us].firstSquare();
      return !kpk_probe(board.kingSquare(Us), pawn, board.kingSquare(Them), Us, board.side);
    }
    case SignatureKBP:
      return wrong_bishop_draw<Us>(board);
    case SignatureKNN:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool minor_piece_draw(const Board& board) {
  const Material& white = board.material[White];
  const Material& black = board.material[Black];
  if (!white.noPawns() || !black.noPawns()) return false;
  if (white.value > MinorPieceLimit || black.value > MinorPieceLimit) return false;
  if (white.kingOnly() || black.kingOnly()) return true;
  if (white.info != SignatureKB || black.info != SignatureKB) return false;
  // Bishops on squares of one colour can never attack each other's men.
  bool white_dark = board.bishops[White].intersects(color_masks[0]);
  bool black_dark = board.bishops[Black].intersects(color_masks[0]);
  return white_dark == black_dark;
}

bool endgame_draw(const Board& board) {
  const Material& white = board.material[White];
  const Material& black = board.material[Black];
  if (white.value > TwoKnightsLimit || black.value > TwoKnightsLimit) return false;
  if (black.kingOnly()) return lone_king_draw<White>(board);
  if (white.kingOnly()) return lone_king_draw<Black>(board);
  return false;
}

template <Color Us>
bool wrong_bishop_draw(const Board& board) {
  constexpr Color Them = opposite_side(Us);
  Square corner;
  if (board.pawns[Us].intersects(file_masks[0]))
    corner = PromotionCorner[Us][0];
  else if (board.pawns[Us].intersects(file_masks[7]))
    corner = PromotionCorner[Us][1];
  else
    return false;
  if (board.bishops[Us].intersects(color_masks[square_color[corner]])) return false;
  // A king lost to an illegal move in the search stands on no square.
  Square defender = board.kingSquare(Them);
  if (unsigned(defender) > 63) return false;
  return defender == corner || king_attacks[corner].isSet(defender);
}

template bool wrong_bishop_draw<White>(const Board&);
template bool wrong_bishop_draw<Black>(const Board&);

// Declared with the board; defined here because it asks the draw tests above.
bool is_static_draw(const Board& board) {
  return board.repetitionDraw() || minor_piece_draw(board) || endgame_draw(board);
}
