#include "records/test_suite.h"


// The suite's report reads the result of each position from here; nothing is
// recorded until a suite runs.
void record_test_iteration(const Statistics&) {}
