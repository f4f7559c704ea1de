// The original mode of a terminal, saved once and put back when the engine no
// longer needs its own mode: after each search, at exit and on a fatal signal.
#pragma once

// Saves the mode of the terminal on fd unless that terminal's mode is saved
// already (a second reader must not save a mode changed by the first).  Every
// save is matched by a release; the last release forgets the mode.
void keep_terminal_mode(int fd);
void release_terminal_mode(int fd);

// Puts the saved mode back on fd's terminal.
void restore_terminal_mode(int fd);
