/*
 * Appends one record per game move. addMove must follow the move on the board, because the hash is
 * read then.
 */
#include "board/move_list.h"

#include "board/board.h"

MoveArray* game_moves = nullptr;

MoveRecord::MoveRecord(const Board& board, const BoardState& before, const Move& m, const std::string& t)
    : move(m), hash(board.hashCode()), state(before), text(t) {}

void MoveArray::addMove(const Board& board, const BoardState& before, const Move& move, const std::string& text) {
  append(MoveRecord(board, before, move, text));
}
