// Standard output.  Every piece of text goes out whole under one lock and is
// flushed at once, so lines written by the main thread and by a thread that
// handles input during a search never interleave.
#pragma once

#include <functional>
#include <mutex>
#include <string_view>

// The text and a line end.
void write_line(std::string_view text);

// The text alone (the echo of typed characters, for one).
void write_text(std::string_view text);

// Held by a caller that writes several lines as one block; write_line and
// write_text must then not be called by the holder (use the unlocked forms).
std::mutex& output_lock();
void write_text_unlocked(std::string_view text);

// Tests catch the output: while a sink is installed every write goes to it
// instead of standard output.  An empty function restores standard output.
using OutputSink = std::function<void(std::string_view)>;
void set_output_sink(OutputSink sink);
