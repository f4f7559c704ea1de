// The reports of a finished search, as the program around the search wants
// them.  The front end installs its sink at start-up; a controller without
// one (a test, a bench) reports nothing.  The search writes its own progress
// lines ("info currmove", a root move's lower bound, the console lines) and
// leaves the rest to the sink.
#pragma once

struct Statistics;

struct SearchSink {
  // The driver's report of a finished search, made unless force mode was
  // set meanwhile or a test suite runs.
  void (*result)(const Statistics* stats) = nullptr;
  // The driver's report of a finished search while a test suite runs.
  void (*testResult)(const Statistics& stats) = nullptr;
};
