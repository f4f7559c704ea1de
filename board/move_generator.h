// The staged move generator: hands the moves of one position out one at a
// time, generating each group only when the one before it is used up, in the
// order most likely to cut the search off early.
//
// Outside check the phases are: the hash move, the captures by expected gain,
// the killers of this ply (and of two plies earlier), the quiet moves, and
// last the captures that lose material.  In check: the hash move, captures of
// the checking man, interpositions and king moves, losing evasion captures.
//
// The generation primitives live here too because they read the generator's
// board and ply and, for evasions, share the checking-man fields.  Their
// output order is fixed: the opening book numbers moves by it.
#pragma once

#include "board/bitboard.h"
#include "board/limits.h"
#include "board/move_buffer.h"
#include "board/types.h"

class Board;
struct MoveOrderTables;
struct SharedNode;

// A bounded output for the generation primitives: writes beyond the end are
// dropped, so even a composed position beyond chess corrupts nothing.
struct MoveSink {
  Move* at;
  Move* end;

  void add(Move m) {
    if (at < end) *at++ = m;
  }
};

class Move_Generator {
 public:
  enum Phase { HashPhase, CapturePhase, Killer1Phase, Killer2Phase, QuietPhase, LosingPhase,
               Exhausted, SplitPhase = 7 };
  enum EvasionPhase { EvasionHashPhase, EvasionCapturePhase, BlockPhase, LosingEvasionPhase,
                      EvasionsExhausted };

  // The generator reads the board and never changes it, but the check status
  // it asks for is cached on the board.
  Move_Generator(Board& board, const MoveOrderTables* tables, int ply, Move hashMove);

  // The six virtual operations, in this order.
  virtual Move nextMove(SharedNode& node);
  virtual Move nextMoveUnlocked();
  virtual ~Move_Generator() = default;
  virtual Move nextEvasion(SharedNode& node);
  virtual Move nextEvasionUnlocked();
  virtual int initSplit(SharedNode& node);

  int nextMoveBatch(Move*& batchOut, int& indexOut);
  int nextEvasionBatch();
  int orderCaptures(int count, Move hash);
  bool hasMovesLeft() const { return phase < Exhausted || index < batchCount; }

  // Generation primitives; each writes at most capacity moves and returns how
  // many it wrote.
  int generateCaptures(Move* out, int capacity = MaxMoves) const;
  int generateNonCaptures(Move* out, int capacity = MaxMoves) const;
  int generateChecks(Move* out, int capacity = MaxMoves) const;
  int generateEvasionCaptures(Move* out, int capacity = MaxMoves);
  int generateBlocksAndKingMoves(Move* out, int capacity = MaxMoves) const;
  int generateEvasions(Move* out, int capacity = MaxMoves);
  // Every move of the side to move in generation order: the evasions when in
  // check, else the captures and then the quiet moves.  The gate, perft and
  // the root list share this list, and the book numbers its moves by it.
  int generateAll(Move* out, int capacity = MaxMoves);
  // The opening book's move numbering: generateAll's list, with the sort
  // flag ordered by the key start + 128 * destination, largest first
  // (promotions masked as the book format fixes).  Build the generator with
  // no tables, ply 0 and NullMove.  out holds MaxMoves moves.
  int bookOrderedMoves(Move* out, bool sort);

  Board* board;
  const MoveOrderTables* tables;
  int ply;
  int phase = 0;
  int evasionCaptureCount = 0;
  int deferredCount = 0;
  int index = 0;
  int batchCount = 0;
  int onlyReply = 0;
  Move hashMove;
  int quietCount = 0;
  int frontCount = 0;
  Bitboard checkers{};
  int checkerCount = 0;
  Square checkerSquare = InvalidSquare;
  Move* batch;
  MoveBuffer<> deferred;
  MoveBuffer<> moves;
  Move killers[4];

 private:
  int serveFirstKillers();
  int serveSecondKillers();
  void offerKiller(Move k, int& n);
  int serveQuietMoves();
  bool isKillerCopy(Move m) const;
};

// Serves the root search's prepared, scored list of root moves.
class Root_Move_Generator : public Move_Generator {
 public:
  // Serves rootMoves; the root search fills and scores the list, then sets
  // batchCount and phase.
  Root_Move_Generator(Board& board, const MoveOrderTables* tables, Move* rootMoves);

  Move nextMove(SharedNode& node) override;
  Move nextMoveUnlocked() override;
  Move nextEvasionUnlocked() override;
  int initSplit(SharedNode& node) override;

  // The root search's ordering of its list (search/root_move_list.cpp).
  // Scores and sorts the batchCount generated moves, best first; returns the
  // number of legal ones, which lead the list.
  int scoreAndSort();
  int scoreMove(Move move) const;
  Move firstMove() const { return batch[0]; }
  // Before a pass: the last best move first, then the ply-0 killers.
  void reorder(Move best);
  // Marks the given moves to be skipped in this pass.
  void exclude(const Move* excluded, int count);
};

// Whether a stored killer is a pseudo-legal quiet move on this board.
bool killer_is_playable(Board& board, Move move);
