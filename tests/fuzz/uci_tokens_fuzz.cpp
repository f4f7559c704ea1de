// The UCI token readers: "setoption", "go" and the moves of "position".  The
// first byte picks the reader; a move the position line plays is legal.
#include <cstdlib>
#include <string>

#include "board/board.h"
#include "board/legal_move.h"
#include "board/move_list.h"
#include "frontend/uci.h"
#include "frontend/uci_parse.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_init_tables();
  if (size == 0) return 0;
  if (game_moves == nullptr) game_moves = new MoveArray;
  const std::string text = fuzz_text(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0: {
      const UciOption option = parse_setoption("setoption " + text);
      (void)option;
      break;
    }
    case 1:
      read_go_tokens("go " + text, data[0] & 4 ? White : Black);
      break;
    case 2: {
      Board board;
      const char* cursor = text.c_str();
      std::string token;
      while (next_token(cursor, token)) {
        const Move m = find_legal_move(board, uci_token_move(board, token));
        if (m.isNull()) break;
        board.doMove(m);
      }
      break;
    }
    default: {
      Board board;
      bool keepRunning = true;
      uci_setup_command("position " + text, board, keepRunning);
      if (board.hashCode() != board.computeHash()) std::abort();
      break;
    }
  }
  return 0;
}
