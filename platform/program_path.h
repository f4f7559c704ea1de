// Where the program lives.  The engine's data files (bitbases, book, learning
// file, log, games file) are found beside the executable, whatever the
// current directory is.
#pragma once

#include <string>

// The program's own path, set once at start-up from find_program_path.
extern std::string program_path;

// The path of the running executable as the system reports it; argv0 when the
// system cannot tell.
std::string find_program_path(const char* argv0);

// The directory part of a path: everything before its last '/', "/" for a file
// in the root, "." when the path names no directory.
std::string directory_of(const std::string& path);

// The directory of program_path.
std::string program_directory();

// The file name placed in the directory.
std::string path_in_directory(const std::string& directory, const std::string& name);
