#pragma once

// The tablebase index mode: member calls per second over random legal
// positions of the three- and four-man members, and ns per call for one
// five-man table of each shape; returns the exit status.
int tbindex_bench(int passes);
