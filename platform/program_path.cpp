#include "platform/program_path.h"

#include <unistd.h>

#include <vector>

std::string program_path;

// /proc/self/exe names the executable even when it was started through a
// relative path or a link.  The link's length is not known beforehand, so the
// buffer grows until the whole target fits.
std::string find_program_path(const char* argv0) {
  std::vector<char> buffer(256);
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) break;
    if (size_t(n) < buffer.size()) return std::string(buffer.data(), size_t(n));
    buffer.resize(buffer.size() * 2);
  }
  return argv0 ? std::string(argv0) : std::string();
}

std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string program_directory() { return directory_of(program_path); }

std::string path_in_directory(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}
