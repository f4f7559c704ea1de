// The root search: its windows, depths, the rules that end it early,
// resigning, the states of the root, multiple principal variations, the
// principal variation's text and the lines it writes.
#include <algorithm>
#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "board/legal_move.h"
#include "eval/evaluate.h"
#include "search/aspiration.h"
#include "search/hash_table.h"
#include "tests/search/search_fixture.h"

namespace {

const char* const StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Time stands still, so the elapsed time of a search stays 0.
int64_t frozen_clock() { return 5000; }
// Each call moves the time on by 10. The value carries over from one test to the next, so only
// differences between readings mean anything.
int64_t ticking_clock() {
  static int64_t now = 0;
  return now += 10;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// -- Windows -------------------------------------------------------------

struct WindowCase {
  const char* name;
  // The arguments of open: the iteration number and the score of the iteration before.
  int iteration, last;
  std::vector<int> scores;   // the passes of one line
  int alpha, beta;           // the window after the last of them
  bool researched;           // whether the last pass asked for another
};

// The window opens 32 to each side, so a last score of 100 gives 68 to 132. A fail high at 140
// moves alpha there and opens beta to 10000; a fail low at 60 makes the old alpha 68 the new beta.
// Near mate, alpha after a fail high is capped at 9936, which is 10000 - 64, and 9990 + 32 is
// clamped to 10000.
const WindowCase window_cases[] = {
    {"first_iteration_full", 0, 0, {}, -10000, 10000, false},
    {"around_last_score", 3, 100, {}, 68, 132, false},
    {"inside_no_research", 3, 100, {100}, 68, 132, false},
    {"fail_high", 3, 100, {140}, 140, 10000, true},
    {"fail_low", 3, 100, {60}, -10000, 68, true},
    {"fail_low_after_fail_high", 3, 100, {140, 120}, -10000, 10000, true},
    {"fail_high_after_fail_low", 3, 100, {60, 80}, 80, 10000, true},
    {"mate_score_capped", 3, 9950, {9990}, 9936, 10000, true},
    {"clamped_near_mate", 3, 9990, {}, 9958, 10000, false},
};

// gtest finds this through the type's namespace and prints the case name in place of the raw bytes
// of the struct.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class rootsearch_window : public ::testing::TestWithParam<WindowCase> {};

TEST_P(rootsearch_window, Widens) {
  const WindowCase& c = GetParam();
  AspirationWindow w;
  w.open(c.iteration, c.last);
  bool researched = false;
  // Only the answer to the last score is kept; a case without scores leaves it false.
  for (int s : c.scores) researched = w.widen(s);
  EXPECT_EQ(w.alpha, c.alpha);
  EXPECT_EQ(w.beta, c.beta);
  EXPECT_EQ(researched, c.researched);
}

// gtest accepts only letters, digits and underscores in these names and needs them unique, so the
// case names have to keep to that.
INSTANTIATE_TEST_SUITE_P(rootsearch, rootsearch_window, ::testing::ValuesIn(window_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A fail low after a fail high starts the counts again: a further fail high
// narrows from the bottom once more.
TEST(rootsearch, WindowCountsReset) {
  AspirationWindow w;
  // A last score of 0 opens the window at -32 to 32, so 40 fails high.
  w.open(2, 0);
  EXPECT_TRUE(w.widen(40));    // fail high: 40..10000
  EXPECT_TRUE(w.widen(30));    // fail low after it: full window, counts reset
  EXPECT_EQ(w.failHighs, 0);
  EXPECT_EQ(w.failLows, 0);
  // 35 lies inside the full window, so no further pass is asked for.
  EXPECT_FALSE(w.widen(35));
}

// -- Resigning -------------------------------------------------------------

TEST(rootsearch, ResigningScores) {
  struct Case { int score; bool resigns; };
  // With 64 units to a pawn, -320 is -500 hundredths and just reaches the threshold, while -319
  // does not. Near mate other limits hold: -9992, mated in eight plies, resigns and -9991 does
  // not, nor does -10000, where the mate is already on the board.
  const Case cases[] = {{-320, true}, {-319, false}, {-9995, true}, {-9992, true}, {-9991, false},
                        {-9900, false}, {-9800, false}, {-10000, false}, {0, false}};
  for (const Case& c : cases) EXPECT_EQ(resigning_score(c.score, -500), c.resigns) << c.score;
}

class rootsearch_search : public SearchFixture {};

TEST_F(rootsearch_search, ResignsOnlyWhenAllowed) {
  // A bare king against a queen lies far below the resigning threshold, so each NormalState below
  // comes from the rule under test and not from the score.
  const char* lost = "kq6/8/8/8/8/8/8/7K w - - 0 1";
  Statistics s;
  search(lost, 3, s);
  EXPECT_EQ(s.state, Resigns);
  EXPECT_TRUE(s.gameOver);
  // The fourth argument turns on UCI mode, where the decision to give up is left to the other side
  // of the protocol.
  search(lost, 3, s, 1);
  EXPECT_EQ(s.state, NormalState) << "never under UCI";
  search(lost, 1, s);
  EXPECT_EQ(s.depth, 1u);
  EXPECT_EQ(s.state, NormalState) << "never at depth 1";
  options.search.can_resign = 0;
  search(lost, 3, s);
  EXPECT_EQ(s.state, NormalState);
}

// -- Depth -----------------------------------------------------------------

TEST_F(rootsearch_search, DepthLimits) {
  struct Case { int limit; unsigned depth; };
  // A limit of 0 still searches one ply, so there is a move to play.
  for (Case c : {Case{5, 5}, Case{1, 1}, Case{0, 1}}) {
    Statistics s;
    Move m = search(StartFen, c.limit, s);
    EXPECT_EQ(s.depth, c.depth) << "limit " << c.limit;
    EXPECT_FALSE(m.isNull());
    EXPECT_EQ(s.pv[0], m);
  }
  // Below 0 nothing is searched: the static score and no move.
  Statistics s;
  Board b = position(StartFen);
  // The searches above have filled the list of reports, so it is emptied to show that this call
  // adds none.
  posts.clear();
  EXPECT_TRUE(search(b, -1, s).isNull());
  EXPECT_EQ(s.depth, 0u);
  EXPECT_EQ(s.score, display_eval(b, root()));
  EXPECT_TRUE(posts.empty());
}

// Iteration n searches 12 n twelfths and reports depth n + 1, one report a pass.
TEST_F(rootsearch_search, EachIterationReportsOnce) {
  Statistics s;
  search(StartFen, 4, s);
  std::vector<unsigned> depths;
  for (const Statistics& p : posts) depths.push_back(p.depth);
  ASSERT_FALSE(depths.empty());
  EXPECT_EQ(depths.front(), 1u);
  EXPECT_EQ(depths.back(), 4u);
  // Equal neighbours pass this check: an iteration searched again with a wider window reports the
  // same depth more than once.
  EXPECT_TRUE(std::is_sorted(depths.begin(), depths.end()));
}

// -- Early ends ------------------------------------------------------------

TEST_F(rootsearch_search, SingleLegalMoveStopsAfterIterationTwo) {
  // White is lost here, so resigning is switched off to leave the early stop as the only rule that
  // acts.
  options.search.can_resign = 0;
  Statistics s;
  Board b = position("7k/8/8/8/8/8/6q1/K7 w - - 0 1");
  Move m = search(b, 20, s);
  EXPECT_EQ(san(b, m), "Kb1");
  // Iteration 2 reports depth 3, far from the limit of 20.
  EXPECT_EQ(s.depth, 3u);
}

TEST_F(rootsearch_search, MateInOneStopsAtIterationTwo) {
  Statistics s;
  Board b = position("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
  Move m = search(b, 20, s);
  EXPECT_EQ(san(b, m), "Ra8#");
  // The mate score is 10000 less the one ply to the mate.
  EXPECT_EQ(s.score, 9999);
  EXPECT_EQ(s.depth, 3u);
}

// Mated at ply 2 (-9998): not below 2 - 10000 at iteration 1, below 4 - 10000
// at iteration 2.
TEST_F(rootsearch_search, BeingMatedStopsAtIterationTwo) {
  Statistics s;
  // Kb8 is forced and Rh8 then mates, two plies from the root. -9998 is below 4 - 10000 = -9996,
  // so iteration 2 is the last.
  search("k7/8/1K6/8/8/8/8/7R b - - 0 1", 20, s);
  EXPECT_EQ(s.score, -9998);
  EXPECT_EQ(s.depth, 3u);
}

// -- Root states -----------------------------------------------------------

TEST_F(rootsearch_search, RootStates) {
  Statistics s;
  EXPECT_TRUE(search("7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", 5, s).isNull());
  EXPECT_EQ(s.state, Checkmate);
  EXPECT_EQ(s.score, -10000);
  EXPECT_TRUE(s.gameOver);

  EXPECT_TRUE(search("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 5, s).isNull());
  EXPECT_EQ(s.state, Stalemate);
  EXPECT_EQ(s.score, 0);

  EXPECT_TRUE(search("k7/8/8/8/8/8/8/KB6 w - - 0 1", 5, s).isNull());
  EXPECT_EQ(s.state, DrawAtRoot);
  EXPECT_EQ(s.depth, 0u);

  Board b = position(StartFen);
  for (int round = 0; round < 2; ++round)
    for (const char* text : {"g1f3", "g8f6", "f3g1", "f6g8"}) b.doMove(parse_move(b, text));
  EXPECT_TRUE(search(b, 5, s).isNull());
  EXPECT_EQ(s.state, DrawAtRoot);
  EXPECT_EQ(s.depth, 0u);
  EXPECT_TRUE(s.gameOver);

  // Under UCI a drawn root with a move to play is searched; without one
  // the draw stands.
  EXPECT_TRUE(is_legal_move(b, search(b, 5, s, 1)));
  EXPECT_EQ(s.state, NormalState);
  EXPECT_EQ(s.depth, 5u);
  EXPECT_FALSE(s.gameOver);
  EXPECT_TRUE(search("k7/8/1K6/4B3/8/8/8/8 b - - 0 1", 5, s, 1).isNull());
  EXPECT_EQ(s.state, DrawAtRoot);
}

// The console's statistics block after a search that counted nothing: the
// ratios of empty counts show 0.00.
TEST_F(rootsearch_search, StatisticsBlockOfAnEmptySearch) {
  Statistics s;
  // The drawn root is answered without a search, so the counts stay at 0 and the ratios are taken
  // over empty totals. The last argument asks for the statistics block.
  search("k7/8/8/8/8/8/8/KB6 w - - 0 1", 5, s, 0, 1);
  EXPECT_EQ(output,
            "0 regular nodes, 0 quiescence nodes.\n"
            "0 searches of hash table, 0 successful\n"
            "0 hash entries inserted, 0 entries replaced, 0 inserts failed.\n"
            "null cutoffs: 0\n"
            "pruning: 0 moves (futility), 0 nodes razored\n"
            "extensions: 0 check, 0 recapture, 0 pawn, \n"
            "            0 threat, 0 forced move.\n"
            "0 tablebase probes, 0 tablebase hits\n"
            "0 splits, average thread usage=0.00\n"
            "position hash hit rate = 0.00%\n"
            "pawn hash hit rate     = 0.00%\n"
            "king/pawn hash hit rate= 0.00%\n"
            "king cover hash hit rate= 0.00%\n");
}

// -- MultiPV ---------------------------------------------------------------

TEST_F(rootsearch_search, SecondLineAvoidsTheFirstLinesMove) {
  options.search.MultiPV = 2;
  Statistics s;
  search(StartFen, 4, s);
  Move first = NullMove;
  int seconds = 0;
  for (const Statistics& p : posts) {
    // Within an iteration the first line reports before the second. Its latest report therefore
    // holds the move that the second line must avoid, even after the first line was searched
    // again.
    if (p.multipvIndex == 0) first = p.pv[0];
    if (p.multipvIndex != 1) continue;
    ++seconds;
    EXPECT_FALSE(p.pv[0] == first) << "depth " << p.depth;
  }
  // Four iterations give at least four reports of the second line, and more when a window was
  // widened. The check also makes sure that the comparison above ran at all.
  EXPECT_GE(seconds, 4);
}

// A search stopped during one line leaves the later lines of the iteration
// unsearched: the result is the stopped line's, not an empty pass's.
int stop_at_once(const Statistics*) { return 1; }

TEST_F(rootsearch_search, StopEndsTheIterationsLines) {
  options.search.MultiPV = 3;
  controller->registerTerminate(stop_at_once);
  Statistics s;
  Move m = search(StartFen, 6, s);
  // Index 0 is the first of the three lines. Had a later line been started after the stop, its
  // index and its empty result would have replaced this one.
  EXPECT_EQ(s.multipvIndex, 0);
  EXPECT_EQ(s.depth, 1u);
  EXPECT_EQ(s.pv[0], m);
}

// Several lines answer with the first: its move, score and line, whatever
// the later lines found.
TEST_F(rootsearch_search, SeveralLinesAnswerWithTheFirst) {
  options.search.MultiPV = 2;
  Statistics s;
  const Board b = position("4k3/8/8/3q4/8/8/3R4/4K3 w - - 0 1");
  const Move m = search(b, 7, s);
  EXPECT_EQ(san(b, m), "Rxd5");
  const auto first =
      std::find_if(posts.rbegin(), posts.rend(), [](const Statistics& p) { return p.multipvIndex == 0; });
  ASSERT_NE(first, posts.rend());
  EXPECT_EQ(posts.back().multipvIndex, 1);
  EXPECT_EQ(s.multipvIndex, 0);
  EXPECT_EQ(s.depth, 7u);
  EXPECT_EQ(s.score, first->score);
  EXPECT_EQ(s.pv[0], m);
  EXPECT_STREQ(s.pvText, first->pvText);
}

TEST_F(rootsearch_search, TwelveLinesAreTen) {
  options.search.MultiPV = 12;
  Statistics s;
  search(StartFen, 1, s);
  std::set<int> lines;
  std::set<uint32_t> moves;
  for (const Statistics& p : posts) {
    lines.insert(p.multipvIndex);
    // The low word of a move serves as its key, so the set shows that the lines begin with
    // different moves.
    moves.insert(p.pv[0].low);
  }
  // Twelve lines are asked for and the start position has 20 moves, so the number stops at the cap
  // of ten and not for want of moves.
  EXPECT_EQ(lines.size(), 10u);
  EXPECT_EQ(*lines.rbegin(), 9);
  EXPECT_EQ(moves.size(), 10u);
}

// -- Principal variation text -----------------------------------------------

class rootsearch_pv : public SearchFixture {
 protected:
  // The pass's statistics for a principal variation given as coordinates.
  Statistics statsFor(const char* fen, const std::vector<std::string>& line, int uci = 1, int clock = 0) {
    Statistics s;
    RootSearch& r = root();
    r.rootBoard = position(fen);
    // This replaces the clock read from the FEN, so a caller who wants another value than 0 has to
    // pass it as well.
    r.rootBoard.state.halfMoveClock = clock;
    r.stats = &s;
    r.iteration = 2;
    controller->uci = uci;
    // The line is played on a copy because each move has to be parsed in the position it is made
    // in, while rootBoard must stay at the start of the line.
    Board b(r.rootBoard);
    int n = 0;
    for (const std::string& text : line) {
      Move m = parse_move(b, text.c_str());
      EXPECT_FALSE(m.isNull()) << text;
      r.frames[0].pv[n++] = m;
      b.doMove(m);
    }
    // The length has to match the moves just written; entries past it may be left from an earlier
    // line.
    r.frames[0].pvLength = n;
    r.updateStats(0, -10000, 0);
    // The controller outlives this call, so UCI mode is switched off again.
    controller->uci = 0;
    return s;
  }
  // Counts up to the null move that ends the line, so it depends on updateStats having written
  // one.
  static int moves_in(const Statistics& s) {
    int n = 0;
    while (!s.pv[n].isNull()) ++n;
    return n;
  }
};

// A rook snaking over four ranks while the Black king steps to and fro: no
// position repeats and no draw is recognised, so only the text's room ends it.
TEST_F(rootsearch_pv, TextStaysWithinItsRoom) {
  std::vector<std::string> line;
  std::vector<std::string> squares;
  for (int rank = 2; rank <= 5; ++rank)
    for (int i = 0; i < 8; ++i) {
      // Even ranks run from a to h and odd ranks from h to a, so the path goes a2 to h2, h3 to a3,
      // a4 to h4 and h5 to a5, and neighbouring entries are always one step apart.
      char file = char(rank % 2 == 0 ? 'a' + i : 'h' - i);
      squares.push_back(std::string(1, file) + char('0' + rank));
    }
  for (size_t i = 1; i < squares.size(); ++i) {
    line.push_back(squares[i - 1] + squares[i]);
    // The king leaves h8 on odd steps and returns on even ones. The 32 squares give 31 rook moves
    // and as many king moves, 62 in all.
    line.push_back(i % 2 ? "h8g8" : "g8h8");
  }
  Statistics s = statsFor("7k/6pp/8/8/8/8/R7/Q3K3 w - - 0 1", line);
  const size_t length = std::strlen(s.pvText);
  // 51 of the 62 moves fit: each takes five characters with its blank, and 51 times 5 is 255.
  EXPECT_EQ(moves_in(s), 51);
  EXPECT_EQ(length, 255u);   // 51 moves of four characters, each with its blank
  EXPECT_EQ(s.pvText[length - 1], ' ');
  EXPECT_LE(length - 1, 254u);
}

TEST_F(rootsearch_pv, LineEndsAtADraw) {
  // The eighth move brings the start position back for the third time, so the line ends there and
  // e2e4 is dropped.
  Statistics s = statsFor(StartFen, {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8", "e2e4"});
  EXPECT_EQ(moves_in(s), 8) << "third occurrence";
  EXPECT_STREQ(s.pvText, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 ");

  // The first move brings the clock to 99 and the second to 100, so the third is cut off.
  s = statsFor("7k/6pp/8/8/8/8/R7/Q3K3 w - - 98 60", {"a2b2", "h8g8", "b2c2"}, 1, 98);
  EXPECT_EQ(moves_in(s), 2) << "fifty-move limit";

  // Taking the rook leaves king and bishop against king, so the reply is dropped. With uci at 0
  // the move is written as Kxa2.
  s = statsFor("k7/8/8/8/8/8/r7/KB6 w - - 0 1", {"a1a2", "a8b8"}, 0);
  EXPECT_STREQ(s.pvText, "Kxa2 ") << "recognised draw";
}

TEST_F(rootsearch_pv, OneMoveLineTakesTheTablesReply) {
  Statistics searched;
  // This search fills the hash table from which the missing reply is read below.
  search(StartFen, 5, searched);
  char first[MoveTextSize];
  move_to_coord_text(searched.pv[0], first);
  Statistics s = statsFor(StartFen, {first});
  ASSERT_EQ(moves_in(s), 2);
  Board after = position(StartFen);
  after.doMove(s.pv[0]);
  EXPECT_TRUE(is_legal_move(after, s.pv[1]));
  const std::string text = s.pvText;
  // The first blank comes right after the first move, and the added reply has none behind it,
  // unlike the moves of a longer line.
  EXPECT_EQ(text.find(' '), std::strlen(first));
  EXPECT_NE(text.back(), ' ');

  // Without an entry the line keeps its single move and its blank.
  controller->clearHashTables();
  s = statsFor(StartFen, {first});
  EXPECT_EQ(moves_in(s), 1);
  EXPECT_EQ(std::string(s.pvText), std::string(first) + " ");
}

// -- Lines written -----------------------------------------------------------

TEST_F(rootsearch_search, FailHighAnnouncesLowerBound) {
  RootSearch& r = root();
  Statistics s;
  Board b = position(StartFen);
  r.stats = &s;
  NodeInfo& n = r.frames[0];
  n.alpha = 0;
  n.beta = 50;
  n.currentMove = parse_move(b, "e2e4");
  controller->uci = 1;
  EXPECT_EQ(r.updateRootBest(&n, &n, n.currentMove, 96), 1);
  controller->uci = 0;
  EXPECT_EQ(output, "info score cp 150 lowerbound\n");
  // The new best move stands alone in the line.
  EXPECT_EQ(n.pvLength, 1);
  EXPECT_EQ(n.bestMove, n.currentMove);
}

TEST_F(rootsearch_search, CurrentMoveLinesWaitForTheClock) {
  // With no time passing, the wait before the first currmove line never ends.
  set_clock_source(frozen_clock);
  Statistics s;
  search(StartFen, 3, s, 1);
  EXPECT_FALSE(contains(output, "currmove"));

  set_clock_source(ticking_clock);
  // The output of both searches goes to the same string, so the first one's is dropped.
  output.clear();
  search(StartFen, 4, s, 1);
  EXPECT_TRUE(contains(output, "info currmove "));
  EXPECT_TRUE(contains(output, " currmovenumber 1"));
  EXPECT_TRUE(contains(output, " nps "));
}

TEST_F(rootsearch_search, ConsoleProgressLines) {
  RootSearch& r = root();
  Statistics s;
  Board b = position(StartFen);
  r.stats = &s;
  r.terminated = 0;
  s.depth = 4;
  // Time is in hundredths of a second, so 150 is printed as 1.50, and a displayScore of 64 as
  // +1.00.
  s.elapsedTime = 150;
  s.displayScore = 64;
  s.nodes = 1234;
  controller->setTalkLevel(1);
  const Move e4 = parse_move(b, "e2e4");
  // The last two arguments mark a fail low and a fail high. The first prints -- in place of the
  // move, the second adds an exclamation mark, and with neither the move stands plain.
  r.post(b, e4, 1, 0);
  r.post(b, e4, 0, 1);
  r.post(b, e4, 0, 0);
  controller->setTalkLevel(0);
  EXPECT_EQ(output, "4\t1.50\t --\t +1.00\t1234\n4\t1.50\te4!\t +1.00\t1234\n4\t1.50\te4\t +1.00\t1234\n");
  // The registered callback is called once for each of the three posts, in addition to the printed
  // line.
  EXPECT_EQ(posts.size(), 3u);
}

// Last: it leaves the shared table released and allocates it again.
TEST_F(rootsearch_search, NoTableStillSearches) {
  // The table is shared, so it is released and the size set to 0 before the new controller is
  // built; its hashing flag is checked right after construction.
  release_hash_table();
  options.search.hash_table_size = 0;
  {
    SearchController bare;
    // This controller is separate from the fixture's, so the callback that records the reports has
    // to be registered on it too.
    bare.registerPost(record_post);
    EXPECT_EQ(bare.hashing, 0);
    set_clock_source(ticking_clock);
    Statistics s;
    Board b = position(StartFen);
    EXPECT_FALSE(bare.findBestMove(b, FixedDepth, 0, 0, 4, 0, 1, &s, 0).isNull());
    EXPECT_TRUE(contains(output, "hashfull 0\n"));
    EXPECT_FALSE(contains(output, "hashfull 1"));
  }
  // The inner block has ended, so the bare controller is gone before the table returns. The
  // options come first, because initHash takes the size from them.
  options = saved;
  controller->initHash();
  EXPECT_TRUE(hash_table_allocated());
}

// -- A search stopped between passes ----------------------------------------

// The record the terminate callback saw when it stopped the search.
Statistics stopped_at;

// Stops the search after the first pass that failed low: its score is the
// window's lower edge and the displayed score stays the pass before's.
int stop_on_fail_low(const Statistics* s) {
  if (s->depth <= 1 || s->score == s->displayScore) return 0;
  stopped_at = *s;
  return 1;
}

TEST_F(rootsearch_search, StopAfterAFailLowReportsTheLastResult) {
  controller->registerTerminate(stop_on_fail_low);
  stopped_at.clear();
  Statistics s;
  const Move m = search("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 12, s);
  ASSERT_GT(stopped_at.depth, 1u) << "no pass failed low";
  ASSERT_FALSE(posts.empty());
  const Statistics& last = posts.back();
  EXPECT_EQ(last.depth + 1, stopped_at.depth);
  EXPECT_EQ(s.depth, last.depth);
  EXPECT_EQ(s.score, last.score);
  EXPECT_EQ(s.displayScore, last.score);
  EXPECT_STREQ(s.pvText, last.pvText);
  EXPECT_EQ(m, last.pv[0]);
}

// A fail high that the stop leaves unconfirmed: the move that failed high is
// played, so the report is its pass's when it is a new move, and the last
// result when the move was best already.  Either way the line is the move's.
TEST_F(rootsearch_search, StopAfterAFailHighReportsTheMovePlayed) {
  const char* fens[] = {
      "2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - - 0 1",
      "r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 1",
      "r4rk1/ppp2ppp/2n5/2bqp3/8/P2PB3/1PP1NPPP/R2Q1RK1 w - - 0 1",
      "5rk1/1ppb3p/p1pb4/6q1/3P1p1r/2P1R2P/PP1BQ1P1/5RKN w - - 0 1",
  };
  // Stops the search after the first pass that failed high, before its re-search.
  controller->registerTerminate([](const Statistics*) { return int(contains(output, " lowerbound")); });
  for (const char* fen : fens) {
    posts.clear();
    output.clear();
    controller->clearHashTables();
    Statistics s;
    const Move m = search(fen, 9, s, 1);
    ASSERT_TRUE(contains(output, " lowerbound")) << fen;
    ASSERT_FALSE(posts.empty()) << fen;
    const Statistics& last = posts.back();
    EXPECT_EQ(s.pv[0], m) << fen;
    EXPECT_EQ(s.depth, m == last.pv[0] ? last.depth : last.depth + 1) << fen;
    if (m == last.pv[0]) {
      EXPECT_EQ(s.score, last.score) << fen;
    }
  }
}

}  // namespace
