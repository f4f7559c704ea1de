#include "frontend/uci_parse.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "board/move_builder.h"
#include "config/engine_state.h"
#include "config/input_limits.h"
#include "frontend/command_args.h"
#include "frontend/uci.h"
#include "search/root_search.h"

namespace {

// Interfaces send whole milliseconds; anything else reads as far as it is a
// number, and as 0 when it is none.  Each value is brought into its range
// without a word (the interface sent it).

// Milliseconds as centiseconds, up to a year: clocks, increments, move times.
int64_t clock_number(const std::string& text) { return number_or_zero(text, 0, 10 * MaxClockCentiseconds) / 10; }

PieceType promotion_letter(char c) {
  switch (c) {
    case 'q': return Queen;
    case 'r': return Rook;
    case 'b': return Bishop;
    case 'n': return Knight;
    default: return NoPiece;
  }
}

}  // namespace

bool next_token(const char*& cursor, std::string& token) {
  while (*cursor != '\0' && is_blank(*cursor)) ++cursor;
  if (*cursor == '\0') return false;
  const char* start = cursor;
  while (*cursor != '\0' && !is_blank(*cursor)) ++cursor;
  token.assign(start, cursor);
  return true;
}

UciOption parse_setoption(const std::string& line) {
  UciOption option;
  const size_t nameStart = 15;
  if (line.size() <= nameStart) return option;
  size_t nameEnd = nameStart;
  while (nameEnd < line.size() && !is_blank(line[nameEnd])) ++nameEnd;
  if (nameEnd == nameStart) return option;
  option.name = line.substr(nameStart, nameEnd - nameStart);
  static const std::string separator = " value ";
  if (line.compare(nameEnd, separator.size(), separator) != 0) return option;
  size_t valueEnd = line.size();
  while (valueEnd > nameEnd + separator.size() && is_blank(line[valueEnd - 1])) --valueEnd;
  option.value = line.substr(nameEnd + separator.size(), valueEnd - nameEnd - separator.size());
  return option;
}

GoRequest read_go_tokens(const std::string& line, Color side) {
  search_type = TimedSearch;
  moves_to_go = -1;
  // An increment not given is none, not the one of an earlier game.
  time_increment = 0;
  uci_stop_count = 0;
  uci_ponderhit_count = 0;
  GoRequest request;
  const char* cursor = line.c_str() + (line.size() < 2 ? line.size() : 2);
  std::string key, value;
  // Each keyword with a value reads it first, so a missing value ends the line.
  auto has_value = [&] { return next_token(cursor, value); };
  while (next_token(cursor, key)) {
    if (key == "wtime" || key == "btime") {
      if (!has_value()) break;
      const int64_t centiseconds = clock_number(value);
      if ((key == "wtime") == (side == White))
        computer_time = centiseconds;
      else
        opponent_time = centiseconds;
    } else if (key == "winc" || key == "binc") {
      if (!has_value()) break;
      if ((key == "winc") == (side == White)) time_increment = clock_number(value);
    } else if (key == "movestogo") {
      if (!has_value()) break;
      moves_to_go = int(number_or_zero(value, 0, MaxControlMoves));
    } else if (key == "depth") {
      if (!has_value()) break;
      search_type = FixedDepth;
      // A depth below 1 searches depth 1.
      depth_limit = int(number_or_zero(value, 1, MaxDepthSetting));
    } else if (key == "movetime") {
      if (!has_value()) break;
      search_type = FixedTime;
      fixed_time = clock_number(value);
    } else if (key == "infinite") {
      search_type = FixedTime;
      fixed_time = 999999;
      request.infinite = true;
    } else if (key == "ponder") {
      request.ponder = true;
    }
  }
  return request;
}

Move uci_token_move(const Board& board, const std::string& token) {
  if (token.size() < 4) return NullMove;
  const Square start = square_from_text(token.c_str());
  const Square dest = square_from_text(token.c_str() + 2);
  if (start == InvalidSquare || dest == InvalidSquare) return NullMove;
  const PieceType promotion = token.size() > 4 ? promotion_letter(token[4]) : NoPiece;
  return create_move(board, start, dest, promotion);
}
