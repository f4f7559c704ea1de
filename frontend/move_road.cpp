#include "frontend/move_road.h"


#include "board/board.h"
#include "board/legal_move.h"
#include "board/move_list.h"
#include "board/notation.h"
#include "config/engine_state.h"
#include "frontend/command_args.h"
#include "frontend/commands.h"
#include "frontend/console.h"
#include "frontend/execute_move.h"
#include "frontend/game_state.h"
#include "frontend/globals.h"
#include "frontend/pending.h"
#include "frontend/ponder.h"
#include "frontend/search_output.h"
#include "frontend/send_move.h"
#include "platform/output.h"
#include "search/driver.h"

namespace {

bool same_move(Move a, Move b) { return a.low == b.low; }

void refuse(const std::string& text) { write_line("Illegal move: " + text); }

// Makes the opponent's move; false when it was not made.
bool play_opponent_move(const std::string& text, Board& board) {
  if (game_over) {
    if (!force_mode) {
      trace_line("(debug) ignoring move " + text + " received after game end");
      return false;
    }
    game_over = 0;
  }
  trace_line("(debug) got move: " + text);
  write_line(std::to_string(game_moves->size() / 2 + 1) + ". " + text);
  // Only a legal move of the side to move is made; anything else leaves the
  // game as it was.
  const Move parsed = parse_move(board, text.c_str());
  const Move move = position_refused || parsed.isNull() ? NullMove : find_legal_move(board, parsed);
  if (move.isNull()) {
    refuse(text);
    return false;
  }
  execute_move(board, move);
  return true;
}

// The engine's reply: the finished ponder result when the opponent played the
// predicted move, else a search.  False when no reply was sent.
bool reply(Board& board, Move& replyMove) {
  if (same_move(last_move, predicted_move) && !predicted_move.isNull() && !ponder_move.isNull()) {
    trace_line("(debug) pondering complete already");
    trace_line("(debug) sending ponder move");
    replyMove = ponder_move;
    search_stats = ponder_stats;
    game_over = game_over || search_stats.gameOver;
    trace_line(text_printf("(debug) game_end = %d", game_over));
    ponder_move = NullMove;
    predicted_move = NullMove;
  } else {
    ponder_move = NullMove;
    predicted_move = NullMove;
    replyMove = search(search_controller, board, &search_stats);
    game_over = game_over || search_stats.gameOver;
    trace_line(text_printf("(debug) state = %d", search_stats.state));
    trace_line(text_printf("(debug) game_end = %d", game_over));
  }
  // Lines that arrived during the search run after the move is out.
  if (peek_pending(board) == 1) {
    game_over = 1;
    return false;
  }
  if (force_mode) return false;
  send_move(board, replyMove, search_stats);
  return true;
}

bool road_ends() { return force_mode || analyze_mode || game_over || easy_mode; }

// Thinks on the opponent's time while the clock allows.  Returns the text of
// a move the opponent played meanwhile, or empty when the road ends.
std::string ponder_cycle(Board& board, Move replyMove) {
  while (time_target >= 100) {
    ponder_hit = false;
    int pending = check_pending(board);
    if (pending == 1) return std::string();
    if (pending == 0) {
      ponder(board, replyMove, search_stats.pv[1], uci_mode);
      if (peek_pending(board) == 1) return std::string();
    }
    if (ponder_hit && !ponder_move.isNull() && !game_over && !force_mode && !analyze_mode) {
      trace_line("(debug) sending ponder move");
      search_stats = ponder_stats;
      send_move(board, ponder_move, search_stats);
      post_output(&search_stats);
      replyMove = ponder_move;
      ponder_move = NullMove;
      predicted_move = NullMove;
      if (road_ends()) return std::string();
      continue;
    }
    if (pending_list.empty() || check_pending(board) != 2) return std::string();
    trace_line("(debug) ponder failed, move in stack");
    ponder_move = NullMove;
    std::string text = pending_list.front();
    pending_list.pop_front();
    if (text.rfind("usermove", 0) == 0) text = text.size() > 9 ? text.substr(9) : std::string();
    if (!is_move_text(board, text.c_str())) return std::string();
    return text;
  }
  return std::string();
}

}  // namespace

void move_command(const std::string& line, Board& board, bool fromUsermove) {
  std::string text = without_move_number(line);
  trace_line("(debug) move text = " + line);
  if (!is_move_text(board, text.c_str())) {
    if (fromUsermove) refuse(text);
    return;
  }
  while (!text.empty()) {
    if (!play_opponent_move(text, board)) return;
    if (analyze_mode) {
      analysis_loop(board);
      return;
    }
    if (force_mode) return;
    Move replyMove = NullMove;
    if (!reply(board, replyMove) || road_ends()) return;
    text = ponder_cycle(board, replyMove);
  }
}
