#pragma once

// The tablebase index mode: member calls per second over random legal
// positions of the three- and four-man members; returns the exit status.
int tbindex_bench(int passes);
