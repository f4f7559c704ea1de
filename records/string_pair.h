// Two strings: a PGN tag's name and value, or an EPD opcode and operand.
#pragma once

#include <string>

struct StringPair {
  std::string first;
  std::string second;

  StringPair() = default;
  StringPair(std::string a, std::string b) : first(std::move(a)), second(std::move(b)) {}
};
