/*
 * Parses one EPD line from a stream in a single forward pass. read_fen takes the position first,
 * then each turn of the loop collects one opcode and operand, with c holding the character read
 * but not yet handled. Errors are stored in the record, which keeps the operations gathered before
 * them, so callers check hasError as well as null.
 */
#include "records/epd_record.h"

#include <cctype>

#include "board/fen.h"

namespace {

constexpr int End = std::char_traits<char>::eof();

bool is_blank(int c) { return c != End && std::isspace(c); }

void append_bounded(std::string& text, int c, size_t limit) {
  if (text.size() < limit) text += char(c);
}

}  // namespace

bool EPDRecord::getData(int i, std::string& opcode, std::string& operand) const {
  if (i < 0 || i >= size()) return false;
  opcode = operations[i].first;
  operand = operations[i].second;
  return true;
}

std::unique_ptr<EPDRecord> read_epd_record(std::istream& in, Board& board) {
  read_fen(in, board);
  if (in.eof()) return nullptr;
  auto record = std::make_unique<EPDRecord>();
  if (!in.good()) {
    record->setError("Bad EPD record: FEN board description missing or invalid");
    return record;
  }
  // After the position, the text bm Nf3; id "a;b"; gives bm with Nf3 and id with "a;b", quotes
  // included: a semicolon inside quotes does not end the operand.
  int c = in.get();
  while (c != End) {
    if (is_blank(c)) {
      bool lineEnd = false;
      while (is_blank(c)) {
        if (c == '\r' || c == '\n') lineEnd = true;
        c = in.get();
      }
      if (c == '\0') return record;
      if (lineEnd) {
        // A line end between operations ends the record.
        if (c != End) in.putback(char(c));
        return record;
      }
    }
    if (c == '\0' || c == End) return record;

    std::string opcode;
    while (c != End && !is_blank(c) && opcode.size() < EPDRecord::MaxOpcode) {
      opcode += char(c);
      c = in.get();
    }
    while (is_blank(c)) c = in.get();

    std::string operand;
    const bool quoted = c == '"';
    if (quoted) {
      for (;;) {
        append_bounded(operand, c, EPDRecord::MaxOperand);
        c = in.get();
        if (c == End) {
          record->setError("Missing end quote in EPD record");
          return record;
        }
        if (c == '"') break;
      }
      // An operand already at MaxOperand loses its closing quote here, though input is consumed up
      // to the real one.
      append_bounded(operand, c, EPDRecord::MaxOperand);
    } else {
      while (c != End && c != ';') {
        append_bounded(operand, c, EPDRecord::MaxOperand);
        c = in.get();
      }
    }
    // An operation lacking either half is dropped without an error.
    if (!opcode.empty() && !operand.empty()) record->add(opcode, operand);

    // c is still the closing quote, so the loop reads first and discards everything through the
    // semicolon.
    if (quoted) {
      do c = in.get();
      while (c != End && c != ';');
    }
    if (c == End) return record;
    c = in.get();
  }
  return record;
}
