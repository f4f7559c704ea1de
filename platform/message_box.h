// A message box for a console engine: one line on standard error.
#pragma once

#include <string>

// Writes "caption: text", or the text alone when it already begins with the
// caption ("Error: ..." under the caption "Error").
void show_message_box(const std::string& caption, const std::string& text);
