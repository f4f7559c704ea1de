// What the rest of the engine sees of the EPD test runner.
#pragma once

struct Statistics;

// Records the final result of one test search for the suite's report.  The
// front end installs it as the search sink's testResult; test_mode, which
// turns it on, is declared with the driver (search/driver.h).
void record_test_iteration(const Statistics& stats);
