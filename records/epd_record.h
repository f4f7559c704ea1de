// One line of an EPD file: a position in four FEN fields and the operations
// after it, each an opcode and an operand ended by ";".
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "records/string_pair.h"

class Board;

class EPDRecord {
 public:
  static constexpr size_t MaxOpcode = 19;
  // Longer operands are cut to this length.
  static constexpr size_t MaxOperand = 255;

  void add(const std::string& opcode, const std::string& operand) { operations.emplace_back(opcode, operand); }
  void setError(const std::string& text) { errorText = text; }

  int size() const { return int(operations.size()); }
  // Copies operation i; false, the outputs untouched, when there is none.
  bool getData(int i, std::string& opcode, std::string& operand) const;
  const std::string& error() const { return errorText; }
  bool hasError() const { return !errorText.empty(); }

 private:
  std::vector<StringPair> operations;  // in text order
  std::string errorText;
};

// Sets board from the FEN part of the text and collects its operations; no
// record when the input ends while the FEN part is read.  Operands stay raw:
// quotes kept, blanks up to the ";" included.  The stream should hold one
// line: the reader stops at the end of input.
std::unique_ptr<EPDRecord> read_epd_record(std::istream& in, Board& board);
