// Input lines while a search runs.  Each complete line waiting on the input,
// and a partial line that already reads as a move, goes to the monitor, which
// acts on it at once, queues it, or asks the search to stop.
#pragma once

#include "search/search_controller.h"

class Board;
class InputReader;

// Whether a text reads as a move for the side to move.
using MoveTextTest = bool (*)(const Board& board, const char* text);

// Appends what is waiting on input to the command buffer and hands on every
// line it completes; a regular file or a device is never read.  1 when the
// monitor asked to stop (characters after that line stay for later), else 0.
// When the input has ended, the monitor gets "quit" after the lines that
// were complete, at every poll: a search started from lines queued before
// the end stops at once too.  Without endQuits the end of input stops
// nothing (a test run goes on to its end).
// With trace the debug lines of the poll are written.
int poll_input(InputReader& input, const Board& board, MonitorCallback monitor, MoveTextTest isMoveText,
               bool trace, bool endQuits = true);

// A pipe: the complete lines already waiting go to queue, none to the
// monitor; a partial line stays for the next read.  Other inputs: nothing.
void queue_waiting_lines(InputReader& input, PendingCallback queue);
