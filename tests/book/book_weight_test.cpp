// The weight of one book entry under the book and learning settings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "book/book_info.h"
#include "config/options.h"

namespace {

// Checks the weight of a book entry against a table of worked numbers. A row splits in two:
// entry() packs its stored fields into a BookInfo, while its settings go into the global options,
// which weight() reads beside the total passed to it. In the plain rows the weight is rec times
// the percentage share, divided by 40, plus 25, less a quarter of the selectivity: 2 of 10 at rec
// 50 gives 50 * 20 / 40 + 25 = 50. The options are shared by the whole program, so they are put
// back after use.
struct WeightCase {
  const char* name;
  int rec;             // percentage
  int count, total;
  int learned = 0;
  int result = 0;      // result-learning value
  float score = 0.0f;  // score-learning value
  // The defaults make a neutral row: no selectivity, no random, both kinds of learning on.
  // Designated initialisers must follow the order of declaration, so moving a field can stop the
  // rows from compiling.
  int selectivity = 0, random = 0, scoreLearning = 1, resultLearning = 1;
  int weight;
};

BookInfo entry(const WeightCase& c) {
  BookInfo info;
  // Stored in steps of 5: 50 becomes 10 and 100 becomes 20, so a rec of 52 would be tested as 50.
  info.flags = uint8_t(c.rec / 5);
  info.count = uint8_t(c.count);
  info.learned = int8_t(c.learned);
  // The low seven bits hold the signed result and the top bit stays clear: -30 becomes 98.
  info.resultByte = uint8_t(c.result & 0x7F);
  info.scoreLearn = c.score;
  return info;
}

TEST(book_weight, Table) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const WeightCase cases[] = {
      // rec 50, everything else neutral: 125 + 25, limited to 100.
      {.name = "alone", .rec = 50, .count = 4, .total = 4, .weight = 100},
      {.name = "alone, score learning off", .rec = 50, .count = 4, .total = 4, .scoreLearning = 0, .weight = 100},
      {.name = "rec 100 whatever the count", .rec = 100, .count = 1, .total = 200, .learned = 40, .result = -30, .weight = 100},
      {.name = "learned -100", .rec = 50, .count = 4, .total = 4, .learned = -100, .weight = 0},
      {.name = "learned -100, random", .rec = 50, .count = 4, .total = 4, .learned = -100, .random = 1, .weight = 25},
      {.name = "rec 0", .rec = 0, .count = 4, .total = 4, .weight = 0},
      {.name = "rec 0, random", .rec = 0, .count = 4, .total = 4, .random = 1, .weight = 25},
      {.name = "6 of 10", .rec = 50, .count = 6, .total = 10, .weight = 100},
      {.name = "2 of 10", .rec = 50, .count = 2, .total = 10, .weight = 50},
      {.name = "6 of 10, selectivity 100", .rec = 50, .count = 6, .total = 10, .selectivity = 100, .weight = 75},
      {.name = "2 of 10, selectivity 100", .rec = 50, .count = 2, .total = 10, .selectivity = 100, .weight = 25},
      {.name = "score -12.4", .rec = 50, .count = 4, .total = 4, .score = -12.4f, .weight = 0},
      {.name = "score 2.5 rounds to 2", .rec = 50, .count = 1, .total = 10, .score = 2.5f, .weight = 44},   // v 37: 12 * 37 / 10
      {.name = "score 3.5 rounds to 4", .rec = 50, .count = 1, .total = 10, .score = 3.5f, .weight = 51},   // 14 * 37 / 10
      {.name = "score -5", .rec = 50, .count = 1, .total = 10, .score = -5.0f, .weight = 18},               // 5 * 37 / 10
      {.name = "result 20", .rec = 50, .count = 1, .total = 10, .result = 20, .weight = 50},                // s 210 -> 100: 25 + 25
      {.name = "result 20, result learning off", .rec = 50, .count = 1, .total = 10, .result = 20, .resultLearning = 0, .weight = 37},
      {.name = "total 0, random", .rec = 0, .count = 3, .total = 0, .random = 1, .weight = 25},
      {.name = "score NaN reads 0", .rec = 50, .count = 1, .total = 10, .score = nan, .weight = 37},
      {.name = "score +inf", .rec = 50, .count = 1, .total = 10, .score = inf, .weight = 100},
      {.name = "score -inf", .rec = 50, .count = 1, .total = 10, .score = -inf, .weight = 0},
      {.name = "score 1e30", .rec = 50, .count = 1, .total = 10, .score = 1e30f, .weight = 100},
      {.name = "selectivity 200, score learning off", .rec = 50, .count = 1, .total = 10, .selectivity = 200, .scoreLearning = 0,
       .weight = -13},
  };
  const Options saved = options;
  for (const WeightCase& c : cases) {
    options.book.selectivity = c.selectivity;
    options.book.random = c.random;
    options.learning.score_learning = c.scoreLearning;
    options.learning.result_learning = c.resultLearning;
    // EXPECT, unlike ASSERT, lets the loop run on after a mismatch, so the options are still
    // restored below.
    EXPECT_EQ(entry(c).weight(c.total), c.weight) << c.name;
  }
  options = saved;
}

// The limit belongs to weight(); resultLearn() reports the stored number in full. The expected
// weights need selectivity 0 and result learning on, taken here from the options as they stand.
TEST(book_weight, ResultLearningOutsideTwentyIsLimited) {
  const Options saved = options;
  BookInfo info;
  info.flags = 10;
  info.count = 1;
  info.resultByte = 0x80 | 40;  // 40 counts as 20, tool bit set: s = 50 + 160 -> 100
  EXPECT_EQ(info.resultLearn(), 40);
  EXPECT_EQ(info.weight(10), 50);  // 100 * 10 / 40 + 25
  // -40 & 0x7F is 88, which reads back as 88 - 128 = -40 once the top bit is masked off.
  info.resultByte = 0x80 | uint8_t(-40 & 0x7F);  // -40: s = 50 - 160 -> 0, so v is 0
  EXPECT_EQ(info.resultLearn(), -40);
  EXPECT_EQ(info.weight(10), 0);
  options = saved;
}

}  // namespace
