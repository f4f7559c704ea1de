/*
 * Checks the speed text, reset and copying of the search counters and the contempt drawn from a
 * rating difference, on local objects and without running a search.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "search/contempt.h"
#include "search/statistics.h"

namespace {

TEST(stats, NpsText) {
  struct Case { uint64_t nodes; int64_t centiseconds; const char* text; };
  // The speed is nodes * 100 / centiseconds: 1234567 nodes in 1000 give 123456.7 a second, shown
  // as 123.46k. The two middle cases sit on either side of the switch to M at one million.
  const Case cases[] = {
      {1234567, 1000, "123.46k"}, {999990, 100, "999.99k"}, {1000000, 100, "1.00M"},
      {25000000, 200, "12.50M"},
  };
  for (const Case& c : cases) {
    Statistics s;
    s.nodes = c.nodes;
    s.elapsedTime = c.centiseconds;
    char text[128];
    s.npsText(text);
    EXPECT_STREQ(text, c.text);
  }
}

TEST(stats, ClearKeepsTheDisplayedScore) {
  Statistics s;
  s.displayScore = 77;
  s.multipvIndex = 2;
  s.score = 5;
  s.nodes = 9;
  s.threadsBusy = 3;
  s.pv[10] = Move(0x07010c34u, 0);
  std::strcpy(s.pvText, "e4 e5");
  s.clear();
  EXPECT_EQ(s.displayScore, 77);
  EXPECT_EQ(s.multipvIndex, 2);
  EXPECT_EQ(s.score, 0);
  EXPECT_EQ(s.nodes, 0u);
  EXPECT_EQ(s.threadsBusy, 0u);
  for (const Move& m : s.pv) EXPECT_TRUE(m.isNull());
  EXPECT_STREQ(s.pvText, "");
}

TEST(stats, CopyTakesEveryField) {
  Statistics a;
  a.nodes = 42;
  a.hashFull = 7;
  a.depth = 3;
  a.pv[0] = Move(0x07010c34u, 0);
  std::strcpy(a.pvText, "e4");
  Statistics b = a;
  Statistics c;
  c = a;
  for (const Statistics* s : {&b, &c}) {
    EXPECT_EQ(s->nodes, 42u);
    EXPECT_EQ(s->hashFull, 7u);
    EXPECT_EQ(s->depth, 3u);
    EXPECT_EQ(s->pv[0], a.pv[0]);
    EXPECT_STREQ(s->pvText, "e4");
  }
}

TEST(contempt, FromRatingDifference) {
  struct Case { int d, contempt; };
  // Differences up to 100 count for nothing, 150 gives half of the 64 reached at 200, and 250
  // gives no more. The sign follows the difference.
  const Case cases[] = {{100, 0},  {-100, 0},  {101, 0},   {150, 32}, {200, 64},
                        {250, 64}, {-150, -32}, {-300, -64}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(contempt_for_rating_diff(c.d), c.contempt) << c.d;
}

}  // namespace
