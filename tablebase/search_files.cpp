#include "tablebase/search_files.h"

#include "config/options.h"
#include "platform/program_path.h"
#include "tablebase/tablebase.h"

// The tablebases are looked for in "TB" beside the program unless a location
// was set.  No table format is read yet, so none is registered, and the book
// and the learning file stay closed.
void init_search_files() {
  if (options.search.use_tablebases && options.search.tablebase_location.empty())
    options.search.tablebase_location = path_in_directory(program_directory(), "TB");
}
