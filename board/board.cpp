// Construction, copying, recomputation and the repetition tests of the Board.
#include "board/board.h"

#include <algorithm>

#include "board/pieces.h"

// The list pointers start as null so that reset sees a capacity of 0 and allocates the repetition
// list.
Board::Board()
    : contents{},
      kingSquares{InvalidSquare, InvalidSquare},
      material{},
      side(White),
      state{},
      pawnHash{},
      repetitionList(nullptr),
      repetitionNext(nullptr),
      repetitionEnd(nullptr) {
  reset();
}

// The null pointers must be set before the assignment, which reads them to find the capacity and
// may delete the old list.
Board::Board(const Board& source) : repetitionList(nullptr), repetitionNext(nullptr), repetitionEnd(nullptr) {
  *this = source;
}

Board::~Board() { delete[] repetitionList; }

// The copy owns its history.  It reuses its own list and enlarges it only
// when the list could not hold the source's entries plus a search line, so
// copying into a board already in use allocates nothing and a search board
// never grows inside a search.
Board& Board::operator=(const Board& source) {
  // Without this test a self-assignment would lose the history, because repetitionNext is rewound
  // below before the source's entries are copied.
  if (this == &source) return *this;
  std::copy(source.contents, source.contents + 64, contents);
  kingSquares[0] = source.kingSquares[0];
  kingSquares[1] = source.kingSquares[1];
  material[0] = source.material[0];
  material[1] = source.material[1];
  side = source.side;
  state = source.state;
  pawnHash[0] = source.pawnHash[0];
  pawnHash[1] = source.pawnHash[1];
  for (Color c : {Black, White}) {
    pawns[c] = source.pawns[c];
    knights[c] = source.knights[c];
    bishops[c] = source.bishops[c];
    rooks[c] = source.rooks[c];
    rooksQueens[c] = source.rooksQueens[c];
    bishopsQueens[c] = source.bishopsQueens[c];
    queens[c] = source.queens[c];
    occupied[c] = source.occupied[c];
  }
  allOccupied = source.allOccupied;
  rotatedFiles = source.rotatedFiles;
  rotatedA1H8 = source.rotatedA1H8;
  rotatedA8H1 = source.rotatedA8H1;

  size_t used = size_t(source.repetitionNext - source.repetitionList);
  // Rewinding first keeps the old history from being carried into an enlarged list. With 1000
  // source entries, 1128 are needed, so a list of 1024 grows to 2048.
  repetitionNext = repetitionList;
  reserveRepetitions(used + CopyRepetitionReserve);
  repetitionNext = std::copy(source.repetitionList, source.repetitionNext, repetitionList);
  return *this;
}

// Makes room for at least `entries` hashes, keeping those in use.
void Board::reserveRepetitions(size_t entries) {
  size_t capacity = size_t(repetitionEnd - repetitionList);
  if (capacity >= entries) return;
  size_t fresh = std::max<size_t>(capacity ? capacity : InitialRepetitionCapacity, 1);
  while (fresh < entries) fresh *= 2;
  uint64_t* list = new uint64_t[fresh];
  // The entries are copied before the old list is freed. Growth moves the list, so pointers into
  // it do not survive this call.
  uint64_t* next = std::copy(repetitionList, repetitionNext, list);
  delete[] repetitionList;
  repetitionList = list;
  repetitionNext = next;
  repetitionEnd = list + fresh;
}

void Board::appendRepetition(uint64_t hash) {
  if (repetitionNext == repetitionEnd) reserveRepetitions(size_t(repetitionEnd - repetitionList) * 2);
  *repetitionNext++ = hash;
}

void Board::reset() {
  side = White;
  state.checkStatus = CheckUnknown;
  for (Square s = 0; s < 64; ++s) {
    int row = row_of(s), file = file_of(s);
    // back_rank holds Black men, whose values equal their types; White's row below is built from
    // the same table.
    if (row == 0) contents[s] = back_rank[file];
    else if (row == 1) contents[s] = make_piece(Pawn, Black);
    else if (row == 6) contents[s] = make_piece(Pawn, White);
    else if (row == 7) contents[s] = make_piece(PieceType(back_rank[file]), White);
    else contents[s] = Empty;
  }
  state.epSquare = InvalidSquare;
  state.castleStatus[Black] = state.castleStatus[White] = CanCastleBoth;
  // An emptied list of the current capacity serves as the new list.
  reserveRepetitions(InitialRepetitionCapacity);
  repetitionNext = repetitionList;
  state.halfMoveClock = 0;
  // Side, castling rights and en-passant square must be set by now, because they enter the hash
  // that is appended next.
  recompute();
  appendRepetition(state.hash);
}

// Needs an up-to-date state.hash, which becomes the single entry.
void Board::clearHistory() {
  state.halfMoveClock = 0;
  repetitionNext = repetitionList;
  appendRepetition(state.hash);
}

// Rebuilds from the squares, side, castling rights and en-passant square. The check status,
// half-move clock and repetition list are left alone, and a king missing from the board leaves its
// old kingSquares entry.
void Board::recompute() {
  material[0] = material[1] = Material{};
  for (Color c : {Black, White}) {
    pawns[c] = knights[c] = bishops[c] = rooks[c] = Bitboard();
    rooksQueens[c] = bishopsQueens[c] = queens[c] = occupied[c] = Bitboard();
  }
  allOccupied = rotatedFiles = rotatedA1H8 = rotatedA8H1 = Bitboard();
  pawnHash[0] = pawnHash[1] = 0;

  for (Square s = 0; s < 64; ++s) {
    Piece p = contents[s];
    if (p == Empty) continue;
    Color c = color_of(p);
    PieceType t = type_of(p);
    occupied[c].set(s);
    allOccupied.set(s);
    // Each rotated set gathers a line's men into one byte. Row 4, file 4 goes to bit 8 * 3 + 4 =
    // 28 here, to bit 4 in rotatedA1H8 and to bit 60 in rotatedA8H1.
    rotatedFiles |= square_records[s].files;
    rotatedA1H8 |= square_records[s].a1h8;
    rotatedA8H1 |= square_records[s].a8h1;
    material[c].info += material_increments[t];
    material[c].value += piece_values[t];
    material[c].level += material_levels[t];
    material[c].men += 1;
    switch (t) {
      case Pawn: pawns[c].set(s); pawnHash[c == White ? 0 : 1] ^= hash_codes[s][p]; break;
      case Knight: knights[c].set(s); break;
      case Bishop: bishops[c].set(s); bishopsQueens[c].set(s); break;
      case Rook: rooks[c].set(s); rooksQueens[c].set(s); break;
      // A queen enters both slider sets, so the attack tests need no separate look at queens.
      case Queen: queens[c].set(s); rooksQueens[c].set(s); bishopsQueens[c].set(s); break;
      case King: kingSquares[c] = s; break;
      default: break;
    }
  }
  state.hash = computeHash();
}

uint64_t Board::computeHash() const {
  uint64_t hash = 0;
  for (Square s = 0; s < 64; ++s)
    if (contents[s] != Empty) hash ^= hash_codes[s][contents[s]];
  // Index 0 can stand for no en passant: the square stored is that of the pawn that advanced,
  // which is never on rank 8.
  hash ^= ep_codes[state.epSquare == InvalidSquare ? 0 : state.epSquare];
  hash ^= castle_codes[White][state.castleStatus[White]] ^ castle_codes[Black][state.castleStatus[Black]];
  // The lowest bit is reserved for the side to move: 1 for Black, 0 for White.
  return side == Black ? hash | 1 : hash & ~uint64_t(1);
}

// Compares the entries of the same side to move, 2, 4, ... plies back while
// n stays non-negative, and never reads before the list's first entry.
int Board::repCount(int n) const {
  if (n < 0) return 0;
  int count = 0;
  // The current position is the last entry, so two plies back is the length minus 3. With 9
  // entries and a clock of 8, n starts at 6 and entries 6, 4, 2 and 0 are compared. The search
  // ends at the second match.
  for (ptrdiff_t i = (repetitionNext - repetitionList) - 3; n >= 0 && i >= 0; i -= 2, n -= 2)
    if (repetitionList[i] == state.hash && ++count == 2) return 2;
  return count;
}

int Board::repetitions() const {
  // Positions before the last irreversible move cannot recur, so the clock bounds the search. A
  // clock of 2 gives 0, since one move by each side cannot restore a position.
  int n = state.halfMoveClock - 2;
  return n <= 0 ? 0 : repCount(n);
}

bool Board::repetitionDraw() const {
  int n = state.halfMoveClock - 2;
  return n > 0 && repCount(n) >= 2;
}

int square_distance(Square a, Square b) { return distance_table[a][b]; }
