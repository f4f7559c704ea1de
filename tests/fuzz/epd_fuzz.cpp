// The EPD record reader on any line: the FEN part through the FEN reader,
// the operations collected within their limits.
#include <cstdlib>
#include <sstream>
#include <string>

#include "board/board.h"
#include "records/epd_record.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_init_tables();
  std::istringstream in(fuzz_text(data, size));
  Board board;
  const auto record = read_epd_record(in, board);
  if (record) {
    std::string opcode, operand;
    for (int i = 0; i < record->size(); ++i) {
      if (!record->getData(i, opcode, operand)) std::abort();
      if (opcode.size() > EPDRecord::MaxOpcode || operand.size() > EPDRecord::MaxOperand) std::abort();
    }
  }
  if (board.hashCode() != board.computeHash()) std::abort();
  return 0;
}
