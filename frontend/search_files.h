// The files the search reads besides the bitbases: the tablebases, the
// opening book and the position-learning file, opened on first need.
#pragma once

// Opens what exists of them, each through the open function of its own
// folder.  The front end calls it once per run.
void init_search_files();
