// The "help" command's text.
#pragma once

// Writes the console commands, one line each.
void print_help();
