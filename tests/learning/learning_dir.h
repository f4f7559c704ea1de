// A directory of the running test's own, removed afterwards, so that the
// files an operation leaves in it can be listed.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temp_path.h"

struct LearningDir {
  LearningDir() : path(test_temp_path("dir")) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directory(path);
  }
  ~LearningDir() { std::filesystem::remove_all(path); }
  std::string file(const std::string& name) const { return path + "/" + name; }
  int entries() const {
    return int(std::distance(std::filesystem::directory_iterator(path), std::filesystem::directory_iterator()));
  }
  std::string path;
};

inline std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
