// Books built by make_book from a real opening collection (the ECO lines the
// default book is made of), read back: every (position, move) of the input is
// found in its chain with its count, and listed; bookcheck.py accepts the
// layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "board/legal_move.h"
#include "book/book_file.h"
#include "tests/book/book_test_util.h"

namespace {

const char* const EcoLines = TAVRIN_SOURCE_DIR "/book/data/eco_lines.txt";
const char* const EcoPgn = "/usr/share/pgn-extract/eco.pgn";

int run(const std::string& command) { return std::system(command.c_str()); }

// Occurrences as the book stores them: the count rounded down to its scale.
int stored_count(long n) {
  if (n > 8160) return int(std::min(n / 256, 255L)) * 256;
  if (n > 255) return int(n / 32) * 32;
  return int(n);
}

struct Seen {
  Board board;
  std::map<int, long> occurrences;  // by place in the book order
};

// Each chain decoded from the bytes on their own: by position hash, the
// scaled counts by move index.
using Chain = std::map<uint64_t, std::map<int, int>>;

Chain decode_chain(const std::vector<uint8_t>& bytes, const BookHeader& header, BookLocation at) {
  Chain chain;
  for (uint32_t index = at.index; index != NoBookEntry; ++index) {
    const BookEntry e = decode_book_entry(bytes.data() + uint64_t(at.page) * header.pageSize +
                                          book_entries_offset(header.slots) + 17 * index);
    BookInfo info;
    info.count = e.count;
    info.flags = e.flags;
    chain[e.hash][e.moveIndex] = info.scaledCount();
    if (e.flags & BookChainEnd) break;
  }
  return chain;
}

// Every move of every ECO line, read here on its own: the code, then SAN moves
// from the start position.
void for_each_eco_ply(const PlyVisitor& ply) {
  std::ifstream in(EcoLines);
  ASSERT_TRUE(in.is_open()) << EcoLines;
  int lines = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    ++lines;
    std::istringstream words(line);
    std::string code, san;
    words >> code;
    Board board;
    while (words >> san) {
      const Move move = text_to_move(board, board.sideToMove(), san.c_str());
      ASSERT_FALSE(move.isNull()) << line;
      ply(board, move);
      board.doMove(move);
    }
  }
  ASSERT_EQ(lines, 2014);
}

std::string make_book_command(const std::string& input, const std::string& book) {
  return std::string(TAVRIN_BINARY_DIR) + "/make_book " + input + " -o " + book + " >/dev/null";
}

// listEvery: the listing is checked for every n-th position (a one-slot book
// walks its whole page for each).
void check_round_trip(const std::string& flags, int listEvery = 1) {
  const std::string book = book_temp_path("book.bin");
  ASSERT_EQ(run(make_book_command(flags + " --eco-lines " + EcoLines, book)), 0);
  ASSERT_EQ(run("python3 " + std::string(TAVRIN_SOURCE_DIR) + "/tests/book/bookcheck.py " + book), 0);

  std::map<uint64_t, Seen> seen;
  for_each_eco_ply([&](const Board& board, Move move) {
    auto it = seen.find(board.hashCode());
    if (it == seen.end()) it = seen.emplace(board.hashCode(), Seen{board, {}}).first;
    ++it->second.occurrences[book_index(board, move)];
  });
  if (::testing::Test::HasFatalFailure()) return;

  testing::internal::CaptureStdout();
  BookFile file(book, [] { return 0; });
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(file.isOpen());
  const std::vector<uint8_t> bytes = file_bytes(book);
  std::map<std::pair<int, int>, Chain> chains;  // by page and first entry
  int position = 0;
  for (auto& [hash, s] : seen) {
    // The chain the reader's slot names.
    const BookLocation at = file.locateHash(hash);
    auto chain = chains.find({at.page, at.index});
    if (chain == chains.end())
      chain = chains.emplace(std::make_pair(at.page, int(at.index)), decode_chain(bytes, file.header(), at)).first;
    std::map<int, int>& found = chain->second[hash];
    ASSERT_EQ(found.size(), s.occurrences.size()) << std::hex << hash;
    for (auto [index, n] : s.occurrences) EXPECT_EQ(found[index], stored_count(n)) << std::hex << hash << " " << index;
    if (position++ % listEvery != 0 || s.board.repetitions() > 0) continue;
    Move moves[BookFile::MaxListed];
    int weights[BookFile::MaxListed];
    const int listed = file.listMoves(s.board, moves, weights, BookFile::MaxListed);
    long total = 0;
    for (auto [index, n] : s.occurrences) total += stored_count(n);
    for (auto [index, n] : s.occurrences) {
      // Listed unless its share of the position's games rounds to 0 %.
      bool inList = false;
      for (int i = 0; i < listed; ++i) inList |= book_index(s.board, moves[i]) == index;
      EXPECT_EQ(inList, stored_count(n) * 100 / total > 0) << std::hex << hash << " " << index;
    }
  }
  // 1.e4 is played in 1155 lines: stored as 36 with the times-32 bit (no
  // byte times 1 or 256 makes 1152).
  const Board start;
  const BookLocation at = file.locateHash(start.hashCode());
  const std::map<int, int> startMoves = decode_chain(bytes, file.header(), at)[start.hashCode()];
  ASSERT_EQ(startMoves.count(15), 1u);
  EXPECT_EQ(startMoves.at(15), 36 * 32);
}

TEST(book_roundtrip, DefaultLayout) { check_round_trip(""); }

TEST(book_roundtrip, OneSlot) { check_round_trip("--slots 1", 16); }

TEST(book_roundtrip, SevenPagesOfOddSize) { check_round_trip("--pages 7 --slots 61 --page-size 20000"); }

// The lines are eco.pgn's games move for move, so the PGN reader makes the same
// book from the collection itself.
TEST(book_roundtrip, EcoPgnGivesTheBookOfItsLines) {
  ASSERT_TRUE(std::ifstream(EcoPgn)) << EcoPgn << " is missing: install the Debian package pgn-extract";
  const std::string fromLines = book_temp_path("lines.bin"), fromPgn = book_temp_path("pgn.bin");
  ASSERT_EQ(run(make_book_command(std::string("--eco-lines ") + EcoLines, fromLines)), 0);
  ASSERT_EQ(run(make_book_command(std::string("--plies 40 --pgn ") + EcoPgn, fromPgn)), 0);
  EXPECT_EQ(file_bytes(fromPgn), file_bytes(fromLines));
}

// The same input gives the same bytes.
TEST(book_builder, SameInputSameBytes) {
  const std::string lines = "e4 e5 Nf3 | rec=100 score=1.5 result=-3 tool=1\nd4 d5\n";
  const std::vector<uint8_t> first = file_bytes(build_book(lines, {}, "a.bin"));
  EXPECT_EQ(file_bytes(build_book(lines, {}, "b.bin")), first);
  ASSERT_EQ(first.size(), 4096u);
}

}  // namespace

namespace {

std::string build_error(const std::string& lines, const std::string& pgn, const BookLayoutSettings& layout = {}) {
  BookBuilder builder;
  std::string error;
  std::istringstream linesIn(lines), pgnIn(pgn);
  if (!builder.readLines(linesIn, "lines", error) || !builder.readPgn(pgnIn, "games.pgn", 30, error)) return error;
  std::vector<uint8_t> bytes;
  builder.build(layout, bytes, error);
  return error;
}

TEST(book_builder, ErrorsNameTheirPlace) {
  struct Case {
    const char* lines;
    const char* pgn;
    BookLayoutSettings layout;
    const char* error;
  };
  const Case cases[] = {
      {"# a comment\ne4 e5 Qxx7\n", "", {}, "lines:2: ply 3: cannot read move 'Qxx7'"},
      {"e4 | rec=7\n", "", {}, "lines:1: rec must be a multiple of 5"},
      {"e4 | rec=160\n", "", {}, "lines:1: rec must be a number from 0 to 155"},
      {"e4 | colour=white\n", "", {}, "lines:1: unknown field 'colour'"},
      {"| count=3\n", "", {}, "lines:1: fields without a move"},
      {"", "[Event \"a\"]\n1. e4 e5 *\n\n[Event \"b\"]\n1. d4 {x} d5 (1... Nf6) 2. Ke9 *\n", {},
       "games.pgn: game 2, ply 3: cannot read move 'Ke9'"},
      {"e4\nd4\n", "", {1, 1, 40}, "page size 40 is too small: the fullest page needs 48 bytes"},
      {"e4\n", "", {0, 1, std::nullopt}, "the page count must be 1 to 255"},
  };
  for (const Case& c : cases) EXPECT_EQ(build_error(c.lines, c.pgn, c.layout), c.error) << c.lines << c.pgn;
}

// make_book --eco-lines: the code column is read and dropped, never taken for a
// move; a line without one is refused.
TEST(book_builder, EcoCodesBeforeTheMoves) {
  const auto read = [](const std::string& text, bool ecoCodes, std::string& error) {
    BookBuilder builder;
    std::istringstream in(text);
    std::vector<uint8_t> bytes;
    if (builder.readLines(in, "eco", error, ecoCodes)) builder.build({}, bytes, error);
    return bytes;
  };
  std::string error;
  const std::vector<uint8_t> coded = read("# credit\nA00 b4\nC20  e4 e5 | rec=100\nE99\n", true, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(coded, read("b4\ne4 e5 | rec=100\n", false, error));
  for (const char* text : {"e4 e5\n", "F00 e4\n", "A0 e4\n", "A001 e4\n", "a00 e4\n"}) {
    error.clear();
    EXPECT_TRUE(read(std::string("A00 b4\n") + text, true, error).empty()) << text;
    EXPECT_EQ(error, "eco:2: the line does not begin with an ECO code") << text;
  }
}

// Every (position, move) of the first four plies: far more than one page
// can number.
void walk(Board& board, int depth, BookBuilder& builder) {
  Move moves[MaxMoves];
  Move_Generator generator(board, nullptr, 0, NullMove);
  const int n = generator.generateAll(moves);
  for (int i = 0; i < n; ++i) {
    if (!is_legal_move(board, moves[i])) continue;
    builder.addMove(board, moves[i]);
    if (depth > 1) {
      const BoardState saved = board.state;
      board.doMove(moves[i]);
      walk(board, depth - 1, builder);
      board.undoMove(moves[i], saved);
    }
  }
}

TEST(book_builder, PageOfMoreThan65535Entries) {
  BookBuilder builder;
  Board board;
  walk(board, 4, builder);
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(builder.build({}, bytes, error));
  EXPECT_NE(error.find("page 0 holds "), std::string::npos) << error;
  EXPECT_NE(error.find(" entries, more than 65535"), std::string::npos) << error;
  EXPECT_TRUE(builder.build({8, std::nullopt, std::nullopt}, bytes, error)) << error;
}

// The program's own messages and exit status.
TEST(book_builder, ProgramExitsWithOneOnBadInput) {
  const std::string lines = book_temp_path("lines.txt");
  std::ofstream(lines) << "e4 e5 Ke3\n";
  const std::string err = book_temp_path("err.txt");
  const std::string program = std::string(TAVRIN_BINARY_DIR) + "/make_book";
  EXPECT_EQ(run(program + " --lines " + lines + " -o " + book_temp_path("x.bin") + " 2>" + err), 1 << 8);
  std::ifstream in(err);
  std::string message;
  std::getline(in, message);
  EXPECT_EQ(message, "make_book: " + lines + ":1: ply 3: cannot read move 'Ke3'");
  EXPECT_EQ(run(program + " --lines " + lines + " 2>/dev/null"), 2 << 8);  // no -o
}

}  // namespace

namespace {

std::vector<uint8_t> book_of(const std::string& lines, const std::string& pgn, int plies) {
  BookBuilder builder;
  std::string error;
  std::istringstream linesIn(lines), pgnIn(pgn);
  EXPECT_TRUE(builder.readLines(linesIn, "lines", error)) << error;
  EXPECT_TRUE(builder.readPgn(pgnIn, "games.pgn", plies, error)) << error;
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(builder.build({}, bytes, error)) << error;
  return bytes;
}

// PGN decoration is skipped: the games count exactly as their main lines.
TEST(book_builder, PgnCountsTheMainLinesOnly) {
  const std::string pgn =
      "% an escaped line 1. d4\n"
      "[Event \"x [1. c4]\"]\n[White \"a \\\"b\\\"\"]\n\n"
      "1.e4 {a comment (1. d4)} e5!? 2. Nf3 $1 ; to the end 2... d6\n"
      "2... Nc6 (2... Nf6 3. Nxe5 (3. d4) d6) 3. Bb5 a6 1/2-1/2\n"
      "1. d4 d5 *\n"
      "[Event \"y\"]\n1. e4 c5 2. Nf3 1-0\n";
  EXPECT_EQ(book_of("", pgn, 30), book_of("e4 e5 Nf3 Nc6 Bb5 a6\nd4 d5\ne4 c5 Nf3\n", "", 0));
  EXPECT_EQ(book_of("", pgn, 4), book_of("e4 e5 Nf3 Nc6\nd4 d5\ne4 c5 Nf3\n", "", 0));
}

}  // namespace
