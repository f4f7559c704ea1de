#include <algorithm>
#include <cmath>

#include "book/book_info.h"
#include "config/options.h"

namespace {

// The score-learning value as a whole number: NaN counts as nothing, the
// value is bounded before rounding (halves to even) so no cast overflows.
int rounded_score_learn(float value) {
  if (std::isnan(value)) return 0;
  const double bounded = std::clamp(double(value), -10000.0, 10000.0);
  return int(std::nearbyint(bounded));
}

}  // namespace

int BookInfo::weight(int total) const {
  const BookOptions& book = options.book;
  const int rec = recommendation();
  if (rec == 0 && book.random == 0) return 0;
  if (learnValue() == -100 && book.random == 0) return 0;
  const int freq = total > 0 ? int(unsigned(scaledCount()) * 100u / unsigned(total)) : 0;
  int s = (learnValue() + 100) / 2;
  if (options.learning.result_learning) s += 8 * std::clamp(resultLearn(), -20, 20);
  s = std::clamp(s, 0, 100);
  int v = rec == 50 ? s * freq / 40 : rec;
  if (v != 0 || book.random != 0) v += (100 - book.selectivity) / 4;
  v = std::min(v, 100);
  if (v == 0) return 0;
  if (!options.learning.score_learning) return v;
  const int f = rounded_score_learn(scoreLearn);
  const int t = (f + 10) * v / 10;
  return f >= 0 ? std::min(t, 100) : std::max(t, 0);
}
