/*
 * Cuts the text at blanks into NAME=VALUE pairs and stores the values of the names it knows,
 * passing over others without a word.
 */
#include "frontend/option_line.h"

#include <cctype>
#include <cstdio>

#include "config/options.h"
#include "frontend/command_args.h"

void set_option_line(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && is_blank(text[pos])) ++pos;
    const size_t equals = text.find('=', pos);
    if (equals == std::string::npos) return;
    const std::string name = text.substr(pos, equals - pos);
    size_t end = equals + 1;
    while (end < text.size() && !is_blank(text[end])) ++end;
    const std::string value = text.substr(equals + 1, end - equals - 1);
    pos = end;
    if (name == "search.can_resign") {
      // The exact text "true" turns it on; anything else, "1" included, turns it off.
      options.search.can_resign = value == "true" ? 1 : 0;
    } else if (name == "search.hash_table_size") {
      int size;
      if (std::sscanf(value.c_str(), "%d", &size) == 1) options.search.hash_table_size = size;
    }
  }
}
