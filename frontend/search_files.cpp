#include "frontend/search_files.h"

#include "book/book_reader.h"
#include "book/position_learning.h"
#include "config/options.h"
#include "platform/program_path.h"
#include "records/log.h"
#include "tablebase/registration.h"
#include "tablebase/tablebase.h"

// The jobs run in this order; each one that opens a file calls the open
// function of the folder that reads it.
void init_search_files() {
  // The tablebases (tablebase/), when they are used: looked for in "TB"
  // beside the program unless a location was set.
  if (options.search.use_tablebases) {
    if (options.search.tablebase_location.empty())
      options.search.tablebase_location = path_in_directory(program_directory(), "TB");
    tb_max_men = init_tablebases(options.search.tablebase_location.c_str(), options.search.tb_cache_size);
  }

  // The opening book (book/), when book.book_enabled is on.
  open_book();

  // The position-learning file (book/), always; the game log notes a new one.
  open_position_learning_file(program_directory(), [](const char* line) {
    if (!game_log) return;
    game_log->write(line);
    game_log->endLine();
  });
}
