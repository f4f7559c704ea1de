// The draw bias against an opponent of another strength: against a stronger
// opponent a draw is worth something to the engine, against a weaker one it
// costs.  d is the opponent's rating minus the engine's; divisions truncate.
#pragma once

constexpr int contempt_for_rating_diff(int d) {
  if (d < -100) {
    int c = (64 * d + 6400) / 100;
    return c < -64 ? -64 : c;
  }
  if (d > 100) {
    int c = (64 * d - 6400) / 100;
    return c > 64 ? 64 : c;
  }
  return 0;
}
