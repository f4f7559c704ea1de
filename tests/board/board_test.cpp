// The position record: construction, hashing, repetitions, making and taking
// back moves, copying.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "board/pieces.h"
#include "tests/board/board_test_util.h"

// Plays short move texts on boards and compares what the board keeps up to date move by move
// (hash, pawn hash, material, castling status, repetition list) with fixed values or with a
// rebuild from scratch. Cases start from the default position or from a FEN text. Taking moves
// back needs the BoardState saved before each move and runs from the last move to the first, after
// which the board must equal the copy kept earlier. Hashes carry the side to move in bit 0, clear
// for White and set for Black.
TEST(board, ConstructionFacts) {
  const Board board;
  EXPECT_EQ(board.sideToMove(), White);
  EXPECT_EQ(board.enPassantSq(), InvalidSquare);
  EXPECT_EQ(board.state.castleStatus[Black], CanCastleBoth);
  EXPECT_EQ(board.state.castleStatus[White], CanCastleBoth);
  EXPECT_EQ(board.state.halfMoveClock, 0);
  EXPECT_EQ(board.state.checkStatus, CheckUnknown);
  EXPECT_EQ(board.kingSquare(Black), 4);
  EXPECT_EQ(board.kingSquare(White), 60);
  for (Color c : {Black, White}) {
    EXPECT_EQ(board.material[c].info, 0x112228);
    EXPECT_EQ(board.material[c].value, 4512);
    EXPECT_EQ(board.material[c].level, 31);
    EXPECT_EQ(board.material[c].men, 16);
  }
  ASSERT_EQ(board.repetitionCount(), 1);
  EXPECT_EQ(board.repetitionList[0], board.hashCode());
  EXPECT_EQ(board.hashCode() & 1, 0u);
  EXPECT_EQ(board.hashCode(), board.computeHash());
}

// Books and learning files are keyed by these values: they must never change.
TEST(board, PinnedHashes) {
  Board board;
  // Literal values catch a change in the hash keys themselves, which the comparison with
  // computeHash would miss because both sides would change together.
  EXPECT_EQ(board.hashCode(), 0xc49d5c442073607aULL);
  play(board, {"e2e4"});
  EXPECT_EQ(board.hashCode(), 0x3e0a9531fc8ee3afULL);
  EXPECT_EQ(board.hashCode(), board.computeHash());
}

TEST(board, HashFacts) {
  // Transposed move orders reach the same hash.
  Board a, b;
  // The pawn move comes last in one order and first in the other, so equal hashes also show that
  // the half-move clock takes no part.
  play(a, {"g1f3", "g8f6", "g2g3"});
  play(b, {"g2g3", "g8f6", "g1f3"});
  EXPECT_EQ(a.hashCode(), b.hashCode());
  EXPECT_EQ(a.pawnHash[0], b.pawnHash[0]);

  // A side that has castled hashes like one without rights.
  Board castled = board_from_fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  play(castled, {"e1g1"});
  EXPECT_EQ(castled.state.castleStatus[White], CastledKingSide);
  const Board plain = board_from_fen("r3k2r/8/8/8/8/8/8/R4RK1 b kq - 0 1");
  EXPECT_EQ(castled.hashCode(), plain.hashCode());
  // Both castled statuses are written into a copy of the plain position. recompute then derives
  // the hash anew, so the match is not just the hash that came with the copy.
  for (int status : {CastledKingSide, CastledQueenSide}) {
    Board edited = plain;
    edited.setCastleStatus(CastleStatus(status), White);
    edited.recompute();
    EXPECT_EQ(edited.hashCode(), plain.hashCode());
  }

  // Changing only the side to move changes bit 0 alone.
  Board flipped = a;
  flipped.setSideToMove(1 - a.sideToMove());
  flipped.recompute();
  EXPECT_EQ(flipped.hashCode() ^ a.hashCode(), 1u);
  EXPECT_EQ(flipped.pawnHash[0], a.pawnHash[0]);
}

TEST(board, KnightShuffleRepeats) {
  Board board;
  const std::initializer_list<const char*> round = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (int clock = 0; clock <= 2; ++clock) EXPECT_FALSE(board.repetitionDraw());
  play(board, round);
  EXPECT_FALSE(board.repetitionDraw());
  // repetitions() counts earlier occurrences, not the present one: 1 after four plies, 2 after
  // eight, and the draw needs 2.
  EXPECT_EQ(board.repetitions(), 1);
  play(board, round);
  EXPECT_TRUE(board.repetitionDraw());
  EXPECT_EQ(board.repetitions(), 2);
  // The position after g1f3 stands for the third time, Black to move.
  play(board, {"g1f3"});
  EXPECT_EQ(board.repetitions(), 2);
  // A pawn move resets the window.
  play(board, {"e7e6"});
  EXPECT_EQ(board.repetitions(), 0);
  EXPECT_FALSE(board.repetitionDraw());
  EXPECT_EQ(board.repCount(-1), 0);
}

TEST(board, LongShuffleGrowsTheHistory) {
  Board board;
  const Board start = board;
  const char* round[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  std::vector<Move> moves;
  std::vector<BoardState> states;
  for (int ply = 0; ply < 3000; ++ply) {
    const Move m = move_from_text(board, round[ply % 4]);
    // The state has to be saved before doMove changes it, because undoMove is later given exactly
    // this state for this ply.
    states.push_back(board.state);
    moves.push_back(m);
    board.doMove(m);
    if (ply % 4 == 3) {
      EXPECT_EQ(board.repetitionDraw(), ply >= 7) << ply;
      // The start position returns every four plies. At index 3 it has one earlier occurrence and
      // at 7 two; at 11 there are three, yet the expected value stays 2, so the count stops there.
      EXPECT_EQ(board.repetitions(), ply >= 7 ? 2 : 1) << ply;
    }
  }
  EXPECT_EQ(board.repetitionCount(), 3001);
  // The distance from the list's start to repetitionEnd is its room, which must hold the first
  // entry and the 3000 added by the moves.
  EXPECT_GE(board.repetitionEnd - board.repetitionList, 3001);
  for (int ply = 2999; ply >= 0; --ply) board.undoMove(moves[ply], states[ply]);
  EXPECT_TRUE(same_board(board, start));
}

namespace {

struct ScriptedCase {
  const char* name;
  const char* fen;  // nullptr: the starting position
  std::vector<const char*> moves;
  // The first board is the position just before the last scripted move, not the starting one, so
  // differences measure that one move.
  std::function<void(const Board& before, const Board& after)> check;
};

}  // namespace

TEST(board, MakeMoveEdgeCases) {
  // The board records an en passant chance by the square of the pawn that has just passed, d5,
  // while the capturer lands on d6.
  const Square d5 = square_from_text("d5"), d6 = square_from_text("d6");
  const std::vector<ScriptedCase> cases = {
      {"a double step with no enemy pawn beside keeps no e.p. square", nullptr, {"e2e4"},
       [](const Board&, const Board& b) {
         EXPECT_EQ(b.enPassantSq(), InvalidSquare);
         EXPECT_EQ(b.hashCode(), b.computeHash());
       }},
      {"a double step beside an enemy pawn sets the e.p. square", nullptr, {"e2e4", "g8f6", "e4e5", "d7d5"},
       [=](const Board&, const Board& b) { EXPECT_EQ(b.enPassantSq(), d5); }},
      {"en passant empties the passed pawn's square", nullptr, {"e2e4", "g8f6", "e4e5", "d7d5", "e5d6"},
       [=](const Board& before, const Board& b) {
         EXPECT_EQ(b[d5], Empty);
         EXPECT_EQ(b[d6], make_piece(Pawn, White));
         EXPECT_EQ(b.material[Black].value, before.material[Black].value - 64);
         EXPECT_EQ(b.material[Black].men, before.material[Black].men - 1);
         EXPECT_EQ(b.pawnHash[1], Board(b).pawnHash[1]);
       }},
      {"the next move drops the e.p. square and its code", nullptr, {"e2e4", "g8f6", "e4e5", "d7d5", "b1c3"},
       [](const Board&, const Board& b) {
         EXPECT_EQ(b.enPassantSq(), InvalidSquare);
         EXPECT_EQ(b.hashCode(), b.computeHash());
       }},
      {"castling resets the half-move clock", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"a1b1", "a8b8", "e1g1"},
       [](const Board&, const Board& b) {
         // The two rook moves alone would leave the clock at 2; castling counts as irreversible
         // here and sets it back to 0.
         EXPECT_EQ(b.state.halfMoveClock, 0);
         EXPECT_EQ(b.state.castleStatus[White], CastledKingSide);
         EXPECT_EQ(b[square_from_text("f1")], make_piece(Rook, White));
       }},
      {"black castles queen side", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {"e8c8"},
       [](const Board&, const Board& b) {
         EXPECT_EQ(b.kingSquare(Black), square_from_text("c8"));
         EXPECT_EQ(b[square_from_text("d8")], make_piece(Rook, Black));
         // Square 0 is a8, as squares run from a8 along each rank down to h1 at 63; the rook has
         // left it for d8.
         EXPECT_EQ(b[0], Empty);
         EXPECT_EQ(b.state.castleStatus[Black], CastledQueenSide);
       }},
      {"a king move with both rights loses them", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"e1f1"},
       [](const Board&, const Board& b) { EXPECT_EQ(b.state.castleStatus[White], CantCastle); }},
      {"a king move after castling keeps the castled status", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
       {"e1g1", "e8d8", "g1h1"},
       [](const Board&, const Board& b) { EXPECT_EQ(b.state.castleStatus[White], CastledKingSide); }},
      {"the h1 rook leaving keeps the queen side", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"h1h2"},
       [](const Board&, const Board& b) { EXPECT_EQ(b.state.castleStatus[White], CanCastleQueenSide); }},
      {"then the a1 rook leaving loses both", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"h1h2", "e8d8", "a1a2"},
       [](const Board&, const Board& b) { EXPECT_EQ(b.state.castleStatus[White], CantCastle); }},
      {"a rook taken on a8 costs Black the queen side", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"a1a8"},
       [](const Board&, const Board& b) {
         // One move costs two rights: Black's rook on a8 is gone and White's has left a1, so each
         // side keeps only the king side.
         EXPECT_EQ(b.state.castleStatus[Black], CanCastleKingSide);
         EXPECT_EQ(b.state.castleStatus[White], CanCastleKingSide);
         EXPECT_EQ(b.material[Black].level, 5);
       }},
      {"a knight promotion", "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", {"b7b8n"},
       [](const Board& before, const Board& b) {
         const Material &x = before.material[White], &y = b.material[White];
         // The pawn count in the lowest hex digit drops by 1 and the knight count one digit higher
         // rises by 1, a net change of 15.
         EXPECT_EQ(y.info - x.info, 0x10 - 1);
         EXPECT_EQ(y.value - x.value, 128);
         EXPECT_EQ(y.level - x.level, 3);
         EXPECT_EQ(y.men, x.men);
         // No pawn is left on the board, and an empty set of pawns hashes to 0.
         EXPECT_EQ(b.pawnHash[0], 0u);
         EXPECT_TRUE(b.knights[White].isSet(1));
       }},
      {"a capturing promotion by Black", "4k3/8/8/8/8/8/6p1/4K2R b K - 0 1", {"g2h1q"},
       [](const Board&, const Board& b) {
         EXPECT_EQ(b[63], make_piece(Queen, Black));
         EXPECT_EQ(b.state.castleStatus[White], CantCastle);
         EXPECT_EQ(b.material[White].men, 1);
         EXPECT_EQ(b.pawnHash[1], 0u);
       }},
  };
  for (const ScriptedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board board = c.fen ? board_from_fen(c.fen) : Board();
    std::vector<Board> history;
    std::vector<Move> moves;
    for (const char* text : c.moves) {
      history.push_back(board);
      moves.push_back(move_from_text(board, text));
      board.doMove(moves.back());
      ASSERT_EQ(board.hashCode(), board.computeHash()) << text;
      ASSERT_EQ(board.hashCode() & 1, uint64_t(board.sideToMove() == Black));
      Board rebuilt = board;
      rebuilt.recompute();
      ASSERT_TRUE(same_board(board, rebuilt)) << text;
    }
    c.check(history.back(), board);
    for (size_t i = moves.size(); i-- > 0;) {
      board.undoMove(moves[i], history[i].state);
      ASSERT_TRUE(same_board(board, history[i])) << c.moves[i];
    }
  }
}

// The null move of the search: side flipped, state words changed, one entry appended.
TEST(board, UndoNullMove) {
  Board board;
  // After f7f5 the pawn on e5 could capture en passant, so there is an e.p. square for the null
  // move to clear and for the undo to bring back.
  play(board, {"e2e4", "d7d5", "e4e5", "f7f5"});
  const Board before = board;
  const BoardState saved = board.state;
  board.setSideToMove(board.oppositeSide());
  board.state.epSquare = InvalidSquare;
  // The hash is taken only after the side and the e.p. square have changed, as both feed it.
  board.state.hash = board.computeHash();
  board.state.checkStatus = CheckUnknown;
  board.appendRepetition(board.state.hash);
  board.undoMove(NullMove, saved);
  EXPECT_TRUE(same_board(board, before));
}
