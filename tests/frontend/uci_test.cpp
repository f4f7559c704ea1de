// The UCI commands without a search: the readers of "setoption", "go" and
// "position" lines, the bounds put on option values, the position line's
// gate and the input monitor's UCI rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/move_builder.h"
#include "frontend/check_command.h"
#include "frontend/uci.h"
#include "frontend/uci_parse.h"
#include "tests/frontend/game_fixture.h"

namespace {

// Tests the UCI side of the front end without starting a search. Lines are read by the parsers
// directly, run through do_command, or given to check_command as if a search were in progress.
// Results are read from the globals the commands set, the game board and move list, the pending
// list and the captured output. The fixture switches uci_mode on after the base set-up and off
// before the base clean-up, since the base class leaves that flag alone.
class uci : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    uci_mode = 1;
  }
  void TearDown() override {
    uci_mode = 0;
    GameFixture::TearDown();
  }
  std::string fen_hash_of(const char* fen) {
    Board expected;
    // An EXPECT is used because a fatal assertion cannot stand in a function that returns a value.
    EXPECT_TRUE(parse_fen(expected, fen));
    return std::to_string(expected.state.hash);
  }
};

// The reader keeps case and inner spaces and trims blanks at the end. A second space before
// "value" spoils the match: "OwnBook  value false" gives the name without a value, and two spaces
// after "name" give neither. Missing parts come back as empty strings, not as errors.
TEST_F(uci, SetoptionReader) {
  struct Case {
    const char* line;
    const char* name;
    const char* value;
  };
  const Case cases[] = {
      {"setoption name Hash value 64", "Hash", "64"},
      {"setoption name Hash value 64  \t", "Hash", "64"},
      {"setoption name Hash", "Hash", ""},
      {"setoption name Hash value", "Hash", ""},
      {"setoption name Hash value ", "Hash", ""},
      {"setoption name NalimovPath value /tb/my tables/5 men ", "NalimovPath", "/tb/my tables/5 men"},
      {"setoption name hash value 64", "hash", "64"},
      {"setoption name OwnBook  value false", "OwnBook", ""},
      {"setoption name ", "", ""},
      {"setoption name", "", ""},
      {"setoption", "", ""},
      {"setoption name  value 3", "", ""},
  };
  for (const Case& c : cases) {
    const UciOption option = parse_setoption(c.line);
    EXPECT_EQ(option.name, c.name) << c.line;
    EXPECT_EQ(option.value, c.value) << c.line;
  }
}

TEST_F(uci, OptionsTakeEffect) {
  run("setoption name Hash value 64");
  EXPECT_EQ(options.search.hash_table_size, 64000);
  run("setoption name hash value 128");  // names are matched with their case
  // Sizes are kept in thousands of the announced unit, so 64 is stored as 64000; the lower-case
  // name must not have changed it to 128000.
  EXPECT_EQ(options.search.hash_table_size, 64000);
  run("setoption name Ponder value true");
  EXPECT_FALSE(easy_mode);
  run("setoption name Ponder value yes");
  // easy_mode is the reverse of Ponder, and "yes" is not accepted as true, so pondering goes off.
  EXPECT_TRUE(easy_mode);
  run("setoption name OwnBook value false");
  EXPECT_EQ(options.book.book_enabled, 0);
  run("setoption name OwnBook value true");
  EXPECT_EQ(options.book.book_enabled, 1);
  run("setoption name NalimovCache value 4");
  EXPECT_EQ(options.search.tb_cache_size, 4000);
  run("setoption name NalimovPath value /data/my tables");
  EXPECT_EQ(options.search.tablebase_location, "/data/my tables");
  // A leftover line index is planted to show that changing MultiPV sets it back to 0; an old index
  // could lie beyond the new number of lines.
  search_stats.multipvIndex = 2;
  run("setoption name MultiPV value 3");
  EXPECT_EQ(options.search.MultiPV, 3);
  EXPECT_EQ(search_stats.multipvIndex, 0);
  run("setoption name Threads value 4");
  EXPECT_EQ(options.search.ncpus, 4);
  run("setoption name Unknown value 1");
  run("setoption");
  EXPECT_EQ(output, "");
}

// Values outside the announced bounds, and values that are no number.
TEST_F(uci, OptionBounds) {
  struct Case {
    const char* line;
    // Points into the global options, so the value is read after the command has run.
    const int* field;
    int expected;
  };
  const Case cases[] = {
      {"setoption name Threads value 40", &options.search.ncpus, 16},
      {"setoption name Threads value 16", &options.search.ncpus, 16},
      {"setoption name Threads value 0", &options.search.ncpus, 1},
      {"setoption name Threads value -3", &options.search.ncpus, 1},
      {"setoption name Threads value many", &options.search.ncpus, 1},
      {"setoption name MultiPV value 0", &options.search.MultiPV, 1},
      {"setoption name MultiPV value 20", &options.search.MultiPV, 10},
      {"setoption name MultiPV value 10", &options.search.MultiPV, 10},
      {"setoption name Hash value 1", &options.search.hash_table_size, 4000},
      {"setoption name Hash value 1000", &options.search.hash_table_size, 1000000},
      {"setoption name Hash value 5000", &options.search.hash_table_size, 1000000},
      {"setoption name Hash value 99999999999", &options.search.hash_table_size, 1000000},
      {"setoption name Hash value -1", &options.search.hash_table_size, 4000},
      {"setoption name NalimovCache value 100000000", &options.search.tb_cache_size, 32000},
      {"setoption name NalimovCache value 0", &options.search.tb_cache_size, 1000},
  };
  // Text that is no number ends at the lower bound, and 99999999999, too large for an int, at the
  // upper one. The bound has to come before the scaling: a cache of 100000000 times 1000 would not
  // fit the field, yet 32000 is expected.
  for (const Case& c : cases) {
    run(c.line);
    EXPECT_EQ(*c.field, c.expected) << c.line;
  }
}

TEST_F(uci, GoTokens) {
  struct Case {
    const char* line;
    Color side;
    SearchType type;
    // Own and other are seen from the side to move: the same line gives Black 3000 against 6000
    // and White 6000 against 3000.
    int64_t own, other, increment;   // centiseconds
    // -1 means the line named no number of moves to go.
    int movesToGo, depth;
    int64_t fixed;
    bool ponder;
  };
  // Every case starts from these clocks and limits.
  const int64_t own0 = 111, other0 = 222, fixed0 = 333;
  const int depth0 = 44;
  const Case cases[] = {
      {"go wtime 60000 btime 30000 winc 1000 binc 2000", Black, TimedSearch, 3000, 6000, 200, -1, depth0, fixed0, false},
      {"go wtime 60000 btime 30000 winc 1000 binc 2000", White, TimedSearch, 6000, 3000, 100, -1, depth0, fixed0, false},
      // Increments below a second are kept, to the hundredth.
      {"go wtime 1999 btime 9 winc 999", White, TimedSearch, 199, 0, 99, -1, depth0, fixed0, false},
      {"go wtime 10000 btime 10000 winc 100 binc 100", Black, TimedSearch, 1000, 1000, 10, -1, depth0, fixed0, false},
      {"go movestogo 20 wtime 60000", White, TimedSearch, 6000, other0, 0, 20, depth0, fixed0, false},
      {"go depth 6", White, FixedDepth, own0, other0, 0, -1, 6, fixed0, false},
      {"go movetime 2500", White, FixedTime, own0, other0, 0, -1, depth0, 250, false},
      {"go infinite", Black, FixedTime, own0, other0, 0, -1, depth0, 999999, false},
      {"go ponder wtime 10000 btime 20000", Black, TimedSearch, 2000, 1000, 0, -1, depth0, fixed0, true},
      {"go", White, TimedSearch, own0, other0, 0, -1, depth0, fixed0, false},
      {"go\tdepth   7 ", White, FixedDepth, own0, other0, 0, -1, 7, fixed0, false},
      // A keyword without its value ends the reading.
      {"go wtime", White, TimedSearch, own0, other0, 0, -1, depth0, fixed0, false},
      {"go wtime 5000 btime", Black, TimedSearch, own0, 500, 0, -1, depth0, fixed0, false},
      {"go depth", White, TimedSearch, own0, other0, 0, -1, depth0, fixed0, false},
      {"go movetime", White, TimedSearch, own0, other0, 0, -1, depth0, fixed0, false},
      // Unknown keywords and their values are skipped one token at a time.
      {"go nodes 5000 depth 3", White, FixedDepth, own0, other0, 0, -1, 3, fixed0, false},
      {"go searchmoves e2e4 d2d4 movetime 100", White, FixedTime, own0, other0, 0, -1, depth0, 10, false},
      {"go mate 3 infinite", White, FixedTime, own0, other0, 0, -1, depth0, 999999, false},
  };
  for (const Case& c : cases) {
    computer_time = own0;
    opponent_time = other0;
    fixed_time = fixed0;
    depth_limit = depth0;
    // The increment and the moves to go do not survive from an earlier line: 7 and 9 must become 0
    // and -1 when not given, whereas clocks and limits above keep their values. Milliseconds
    // become centiseconds with the rest cut off, so 1999 gives 199 and 9 gives 0.
    time_increment = 7;
    moves_to_go = 9;
    // A new "go" must start with both counters at 0, or a stop meant for the previous search would
    // count for this one.
    uci_stop_count = uci_ponderhit_count = 5;
    const GoRequest request = read_go_tokens(c.line, c.side);
    EXPECT_EQ(search_type, c.type) << c.line;
    EXPECT_EQ(computer_time, c.own) << c.line;
    EXPECT_EQ(opponent_time, c.other) << c.line;
    EXPECT_EQ(time_increment, c.increment) << c.line;
    EXPECT_EQ(moves_to_go, c.movesToGo) << c.line;
    EXPECT_EQ(depth_limit, c.depth) << c.line;
    EXPECT_EQ(fixed_time, c.fixed) << c.line;
    EXPECT_EQ(request.ponder, c.ponder) << c.line;
    // An infinite search is stored as a fixed time of 999999, so that value marks the rows that
    // expect the flag.
    EXPECT_EQ(request.infinite, c.fixed == 999999) << c.line;
    EXPECT_EQ(uci_stop_count, 0) << c.line;
    EXPECT_EQ(uci_ponderhit_count, 0) << c.line;
  }
  search_type = TimedSearch;
}

TEST_F(uci, NextToken) {
  const char* cursor = "  one\ttwo  three ";
  std::vector<std::string> tokens;
  std::string token;
  while (next_token(cursor, token)) tokens.push_back(token);
  EXPECT_EQ(tokens, (std::vector<std::string>{"one", "two", "three"}));
  // After the last token the cursor rests on the terminator, past the trailing blank.
  EXPECT_EQ(*cursor, '\0');
  // No fixed buffer may cut a token short. The string has to outlive the cursor, which points into
  // it.
  const std::string longToken(5000, 'x');
  cursor = longToken.c_str();
  ASSERT_TRUE(next_token(cursor, token));
  EXPECT_EQ(token, longToken);
}

TEST_F(uci, PositionTokens) {
  struct Case {
    const char* fen;
    const char* token;
    const char* start;  // nullptr: no move
    const char* dest;
    // Two different values stand for nothing here: NoPiece for no promotion, Empty for no capture.
    PieceType moving, promotion, captured;
    MoveType type;
  };
  const char* const start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  const char* const promote = "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1";
  const char* const castle = "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1";
  const char* const passant = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";
  const Case cases[] = {
      {start, "e2e4", "e2", "e4", Pawn, NoPiece, Empty, NormalMove},
      {start, "g1f3", "g1", "f3", Knight, NoPiece, Empty, NormalMove},
      {start, "e2e4q", "e2", "e4", Pawn, Queen, Empty, NormalMove},
      {promote, "a7a8q", "a7", "a8", Pawn, Queen, Empty, Promotion},
      {promote, "a7b8n", "a7", "b8", Pawn, Knight, Rook, Promotion},
      {promote, "a7a8r", "a7", "a8", Pawn, Rook, Empty, Promotion},
      {promote, "a7a8b", "a7", "a8", Pawn, Bishop, Empty, Promotion},
      {promote, "a7a8", "a7", "a8", Pawn, NoPiece, Empty, Promotion},
      {promote, "a7a8Q", "a7", "a8", Pawn, NoPiece, Empty, Promotion},
      {promote, "a7a8qextra", "a7", "a8", Pawn, Queen, Empty, Promotion},
      {castle, "e8g8", "e8", "g8", King, NoPiece, Empty, KingSideCastle},
      {castle, "e8c8", "e8", "c8", King, NoPiece, Empty, QueenSideCastle},
      {castle, "e8f8", "e8", "f8", King, NoPiece, Empty, NormalMove},
      {passant, "e5d6", "e5", "d6", Pawn, NoPiece, Pawn, EnPassant},
      {passant, "e5e6", "e5", "e6", Pawn, NoPiece, Empty, NormalMove},
      {start, "0000", nullptr, nullptr, Empty, NoPiece, Empty, NormalMove},
      {start, "e2", nullptr, nullptr, Empty, NoPiece, Empty, NormalMove},
      {start, "", nullptr, nullptr, Empty, NoPiece, Empty, NormalMove},
      {start, "i2i4", nullptr, nullptr, Empty, NoPiece, Empty, NormalMove},
      {start, "e2e9", nullptr, nullptr, Empty, NoPiece, Empty, NormalMove},
  };
  for (const Case& c : cases) {
    Board b;
    ASSERT_TRUE(parse_fen(b, c.fen));
    // This step only translates; legality is judged later by the position command. So "e2e4q"
    // yields an ordinary move with a queen attached, and "a7a8" a promotion without a piece. The
    // type comes from the board: a king moving two files castles, and a pawn taking on the en
    // passant square captures a pawn although d6 is empty.
    const Move m = uci_token_move(b, c.token);
    if (c.start == nullptr) {
      // Tokens that are too short or name squares off the board give the null move, which has no
      // further fields worth checking.
      EXPECT_TRUE(m.isNull()) << c.token;
      continue;
    }
    EXPECT_EQ(m.start(), square_from_text(c.start)) << c.token;
    EXPECT_EQ(m.dest(), square_from_text(c.dest)) << c.token;
    EXPECT_EQ(m.pieceMoved(), c.moving) << c.token;
    EXPECT_EQ(m.promoteTo(), c.promotion) << c.token;
    EXPECT_EQ(m.capture(), c.captured) << c.token;
    EXPECT_EQ(m.type(), c.type) << c.token;
    EXPECT_EQ(m.flags(), 0) << c.token;
  }
}

TEST_F(uci, PositionLines) {
  run("position startpos moves e2e4 e7e5");
  ASSERT_EQ(game_moves->size(), 2);
  // Moves from a position line are recorded without notation text.
  EXPECT_EQ((*game_moves)[0].text, "");
  EXPECT_EQ((*game_moves)[1].text, "");
  EXPECT_EQ(board.sideToMove(), White);
  EXPECT_EQ(std::to_string(board.state.hash),
            fen_hash_of("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2"));
  // Three positions are counted: the start and one after each of the two moves.
  EXPECT_EQ(board.repetitionCount(), 3);

  run("position startpos");
  EXPECT_EQ(game_moves->size(), 0);
  EXPECT_EQ(board.state.hash, Board().state.hash);

  // Castling, en passant and a promotion, each as the interface writes it.
  const char* const line =
      "position fen r3k2r/P7/8/8/3p4/8/4P3/R3K2R w KQkq - 0 1 moves e1g1 e8c8 e2e4 d4e3 a7a8n";
  // The second run starts from a board and list already filled; appending would give 10 moves
  // instead of 5.
  for (int twice = 0; twice < 2; ++twice) {
    run(line);
    EXPECT_EQ(game_moves->size(), 5) << "the list starts anew with each FEN";
  }
  EXPECT_EQ(std::to_string(board.state.hash), fen_hash_of("N1kr3r/8/8/8/8/4p3/8/R4RK1 b - - 0 3"));

  // A position line without arguments must change neither board nor list, and it prints nothing.
  const uint64_t before = board.state.hash;
  run("position");
  run("position ");
  EXPECT_EQ(board.state.hash, before);
  EXPECT_EQ(game_moves->size(), 5);
  EXPECT_EQ(output, "");
}

// The list stops at the first token that is not a legal move where it is
// played; the moves before it stand.
TEST_F(uci, PositionMovesGate) {
  struct Case {
    const char* line;
    // The first token refused is the one named in the message: e1g1 with pieces still between king
    // and rook, a7a8 without a promotion letter, e1e2 onto a square the queen attacks.
    const char* rejected;
    int movesMade;
  };
  const Case cases[] = {
      {"position startpos moves e2e4 e7e5 0000 d2d4", "0000", 2},
      {"position startpos moves e2e5 e7e5", "e2e5", 0},
      {"position startpos moves e2e4 e2e4", "e2e4", 1},
      {"position startpos moves e2e4 e7e5 e1g1", "e1g1", 2},
      {"position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8", "a7a8", 0},
      {"position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves e1e2 e8e7 a7a8Q", "a7a8Q", 2},
      {"position fen 4k3/8/8/8/8/8/3q4/4K3 w - - 0 1 moves e1e2", "e1e2", 0},
      {"position fen 4k3/8/8/8/8/8/3q4/4K3 w - - 0 1 moves e1d2 e8d7 d2d3 d7d6 d3d5", "d3d5", 4},
  };
  // Rows need no clean-up of the board, because each line sets its own position first.
  for (const Case& c : cases) {
    output.clear();
    run(c.line);
    EXPECT_EQ(output, std::string("info string illegal move in position command: ") + c.rejected + "\n") << c.line;
    EXPECT_EQ(game_moves->size(), c.movesMade) << c.line;
  }
  // White is to move when 0000 is refused, so d2d4 would be legal there. The hash shows that it is
  // not played: reading ends at the bad token instead of skipping it.
  run("position startpos moves e2e4 e7e5 0000 d2d4");
  EXPECT_EQ(std::to_string(board.state.hash),
            fen_hash_of("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2"));
}

// A FEN that is no legal position is refused whole.
TEST_F(uci, PositionFenRefused) {
  // Besides the empty board and missing text, the rows hold an unknown side to move, a second
  // black king, a black king in check with White to move, and a castling right without its rook on
  // h1.
  const char* const bad[] = {
      "position fen 8/8/8/8/8/8/8/8 w - - 0 1 moves e7e5",
      "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",
      "position fen 4k3/8/8/8/8/8/8/4K2k w - - 0 1",
      "position fen 4k3/8/8/8/8/8/8/4RK2 w - - 0 1",
      "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1 w KQkq - 0 1",
      "position fen",
      "position fen moves e2e4",
  };
  for (const char* line : bad) {
    // A game of one move is set up again for each row. The board, the side to move and that single
    // move must all survive, so the FEN has to be checked before the old game is dropped.
    run("position startpos moves e2e4");
    const uint64_t before = board.state.hash;
    output.clear();
    run(line);
    EXPECT_EQ(output, "info string illegal position\n") << line;
    EXPECT_EQ(board.state.hash, before) << line;
    EXPECT_EQ(board.sideToMove(), Black) << line;
    EXPECT_EQ(game_moves->size(), 1) << line;
  }
}

TEST_F(uci, MonitorRows) {
  struct Case {
    const char* line;
    int pondering;
    // The value check_command must write: 1 ends the running search, 0 lets it go on.
    int stop;
    // Queued lines wait in the pending list until the search is over; "isready" is answered on the
    // spot and never queued.
    bool queued;
    int stops, ponderhits;
    const char* reply;
  };
  const Case cases[] = {
      {"stop", 0, 1, true, 1, 0, ""},
      {"stop", 1, 1, true, 1, 0, ""},
      {"quit", 1, 1, true, 1, 0, ""},
      {"isready", 0, 0, false, 0, 0, "readyok\n"},
      {"isready", 1, 0, false, 0, 0, "readyok\n"},
      {"ponderhit", 0, 0, true, 0, 0, ""},
      {"position startpos moves e2e4", 1, 0, true, 0, 0, ""},
      {"go infinite", 0, 1, true, 1, 0, ""},  // the running search answers first
      {"go depth 3", 1, 1, true, 1, 0, ""},
      {"e2e4", 1, 0, true, 0, 0, ""},
      {"force", 0, 0, true, 0, 0, ""},
  };
  for (const Case& c : cases) {
    pending_list.clear();
    output.clear();
    pondering = c.pondering;
    uci_stop_count = uci_ponderhit_count = 0;
    // Neither expected value, so a call that writes nothing is noticed.
    int stop = -1;
    check_command(c.line, &stop);
    EXPECT_EQ(stop, c.stop) << c.line;
    EXPECT_EQ(pending_list.size(), c.queued ? 1u : 0u) << c.line;
    if (c.queued && !pending_list.empty()) {
      EXPECT_EQ(pending_list.front(), c.line);
    }
    EXPECT_EQ(uci_stop_count, c.stops) << c.line;
    EXPECT_EQ(uci_ponderhit_count, c.ponderhits) << c.line;
    EXPECT_EQ(output, c.reply) << c.line;
  }
  // "force" was only queued, so the mode must not have changed yet.
  EXPECT_EQ(force_mode, 0);
}

// What the monitor asks of the running search.
class FakeSearch : public RunningSearch {
 public:
  void setTalkLevel(int level) override { talk = level; }
  void setTimeLimits(int64_t t, int64_t e) override {
    target = t;
    extra = e;
  }
  void leaveBackground() override { ++leftBackground; }
  // -1 marks a call that never came. Zero would not do for the limits, since a limit of 0 is a
  // real outcome below.
  int talk = -1;
  int64_t target = -1, extra = -1;
  int leftBackground = 0;
};

// A ponder hit turns the ponder search into a search on the clocks of the
// "go ponder" line; a depth-limited one keeps its depth.
TEST_F(uci, PonderHitDuringPonderSearch) {
  // target: the clock formula's; limit: where the search is told to stop,
  // short of the interface's clock: an even share of the clock among the
  // moves to go, a twentieth of it in sudden death, all of it with an
  // increment, less what a move costs beyond its search (8, and 13 more past
  // a second).
  struct Case {
    const char* go;
    // The limit is the smaller of the target and the allowance. With 6000 on the clock, a
    // twentieth is 300 and less 21 leaves 279, so 150 stands; with 20 moves to go the share is
    // also 279, which cuts the 287. An allowance below zero becomes 0. For a fixed time, 250 is
    // cut to 225.
    int64_t target, limit, extra;
  };
  const Case cases[] = {
      {"go ponder wtime 60000 btime 60000", 150, 150, 150},
      {"go ponder wtime 60000 btime 60000 movestogo 20", 287, 6000 / 20 - 8 - 13, 287},
      {"go ponder wtime 1000 btime 1000", 30, 0, 0},  // a twentieth of 1 s is below the cost
      {"go ponder wtime 10000 btime 10000", 30, 30, 0},
      {"go ponder wtime 10000 btime 10000 winc 100 binc 100", 35, 35, 0},
      {"go ponder wtime 300 btime 300 winc 100 binc 100", 30, 30 - 8, 0},
      {"go ponder movetime 2500", 250, 225, 0},
      {"go ponder depth 3", -1, -1, -1},
  };
  // Without this flag "ponderhit" is merely queued, as the monitor rows above show.
  pondering = 1;
  for (const Case& c : cases) {
    // Sets the clocks and the search type the hit will use, and zeroes the hit counter, so exactly
    // 1 is expected afterwards.
    read_go_tokens(c.go, White);
    FakeSearch search;
    int stop = -1;
    pending_list.clear();
    ponder_hit = false;
    // The third argument takes the place of the running search and records what the monitor asks
    // of it.
    check_command("ponderhit", &stop, search);
    EXPECT_EQ(stop, 0) << c.go;
    EXPECT_TRUE(pending_list.empty()) << c.go;
    EXPECT_TRUE(ponder_hit) << c.go;
    EXPECT_EQ(uci_ponderhit_count, 1) << c.go;
    EXPECT_EQ(search.target, c.limit) << c.go;
    EXPECT_EQ(search.extra, c.extra) << c.go;
    // A depth-limited search computes no target, and time_target would still hold the previous
    // row's value.
    if (c.target >= 0) {
      EXPECT_EQ(time_target, c.target) << c.go;
    }
    EXPECT_EQ(search.talk, 2) << c.go;
    EXPECT_EQ(search.leftBackground, 1) << c.go;
  }
  search_type = TimedSearch;
}

// The lines of an iteration go out together, those found in no measurable
// time with them; an iteration whose last line took no time writes nothing.
TEST_F(uci, MultiPVLinesFoundInNoTime) {
  verbose = 1;
  options.search.MultiPV = 3;
  Statistics s;
  for (int depth = 4; depth <= 5; ++depth) {
    for (int i = 0; i < 3; ++i) {
      s.multipvIndex = i;
      s.depth = unsigned(depth);
      s.score = 64 * i;
      // Depth 4 takes no time at all and must leave no trace. At depth 5 only the last line has a
      // time, 10 centiseconds, and that is enough to send the two before it too, with time 0.
      s.elapsedTime = depth == 5 && i == 2 ? 10 : 0;
      post_output(&s);
    }
  }
  // verbose is not among the globals the fixtures reset.
  verbose = 0;
  EXPECT_EQ(output,
            "info multipv 1 depth 5 score cp 0 time 0 nodes 0 hashfull 0\n"
            "info multipv 2 depth 5 score cp 100 time 0 nodes 0 hashfull 0\n"
            "info multipv 3 depth 5 score cp 200 time 100 nodes 0 hashfull 0\n");
}

// With no search running and no result held, "stop" and "ponderhit" send
// nothing.
TEST_F(uci, IdleStopWithNothingHeld) {
  // Starts from an empty move list, so a move made by either command would show in the size check.
  run("position startpos");
  run("stop");
  run("ponderhit");
  EXPECT_EQ(output, "");
  EXPECT_EQ(game_moves->size(), 0);
}

}  // namespace
