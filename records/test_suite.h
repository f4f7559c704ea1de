// What the rest of the engine sees of the EPD test runner.
#pragma once

struct Statistics;

// Set while a test suite runs (cleared by "new"): the search driver takes no
// book move and reports through record_test_iteration.
extern int test_mode;

// Records the final result of one test search for the suite's report.
void record_test_iteration(const Statistics& stats);
