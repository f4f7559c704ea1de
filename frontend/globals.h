// Set-up and release of the engine's global objects.
#pragma once

// Builds the board tables, fixes the program's path and loads the KPK
// bitbases.  False, after telling the user, when the bitbases are missing.
bool init_globals(const char* argv0);

// Releases what init_globals created; runs at process exit.
void cleanup_globals();
