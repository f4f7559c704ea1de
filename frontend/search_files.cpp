#include "frontend/search_files.h"

#include "config/options.h"
#include "platform/program_path.h"

// The jobs run in this order; each one that opens a file calls the open
// function of the folder that reads it.
void init_search_files() {
  // The tablebases (tablebase/), when they are used: looked for in "TB"
  // beside the program unless a location was set.  No table format is read
  // yet, so none is registered.
  if (options.search.use_tablebases && options.search.tablebase_location.empty())
    options.search.tablebase_location = path_in_directory(program_directory(), "TB");

  // The opening book (book/), when book.book_enabled is on: stays closed until
  // the book reader lands.

  // The position-learning file (book/), always: stays closed until the
  // learning file lands.
}
