// The UCI token readers: "setoption", "go" and the moves of "position".  The
// first byte picks the reader; a move the position line plays is legal.
#include <cstdlib>
#include <string>

#include "board/board.h"
#include "board/legal_move.h"
#include "config/engine_state.h"
#include "config/input_limits.h"
#include "frontend/uci_parse.h"
#include "tests/fuzz/fuzz_support.h"

// The front end's counters that the "go" reader resets; the rest of the
// front end is not linked.
int uci_stop_count = 0;
int uci_ponderhit_count = 0;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_init_tables();
  if (size == 0) return 0;
  const std::string text = fuzz_text(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      const UciOption option = parse_setoption("setoption " + text);
      (void)option;
      break;
    }
    case 1:
      read_go_tokens("go " + text, data[0] & 4 ? White : Black);
      // Every value within the range the search's arithmetic is safe in.
      if (computer_time < 0 || computer_time > MaxClockCentiseconds || opponent_time < 0 ||
          opponent_time > MaxClockCentiseconds || fixed_time < 0 || fixed_time > MaxClockCentiseconds ||
          time_increment < 0 || time_increment > MaxClockCentiseconds || moves_to_go > MaxControlMoves ||
          (search_type == FixedDepth && (depth_limit < 1 || depth_limit > MaxDepthSetting)))
        std::abort();
      break;
    default: {
      Board board;
      const char* cursor = text.c_str();
      std::string token;
      while (next_token(cursor, token)) {
        const Move m = find_legal_move(board, uci_token_move(board, token));
        if (m.isNull()) break;
        board.doMove(m);
        if (board.hashCode() != board.computeHash()) std::abort();
      }
      break;
    }
  }
  return 0;
}
