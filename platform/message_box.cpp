/*
 * Prints one line on standard error, comparing the start of text with caption to decide whether
 * the caption goes in front.
 */
#include "platform/message_box.h"

#include <cstdio>

void show_message_box(const std::string& caption, const std::string& text) {
  const bool captioned = !caption.empty() && text.compare(0, caption.size(), caption) != 0;
  if (captioned)
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  else
    std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}
