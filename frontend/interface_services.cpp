/*
 * Answers draw offers and hint requests, sets up edited positions, takes moves back and parses
 * option pairs, working on the board it is handed and on the engine's global state. accept_draw
 * weighs last_score and show_known_hint reads last_stats, which undo_game_move clears. Edit mode
 * reads through a stream buffer that joins queued lines with standard input. Taking a move back
 * relies on the game log and the move list ending with the same move.
 */
#include "frontend/interface_services.h"

#include <cctype>
#include <cstring>
#include <istream>
#include <streambuf>

#include "board/board.h"
#include "board/fen.h"
#include "board/move_builder.h"
#include "board/move_list.h"
#include "board/notation.h"
#include "book/book_reader.h"
#include "config/engine_state.h"
#include "config/options.h"
#include "frontend/console.h"
#include "frontend/game_state.h"
#include "frontend/globals.h"
#include "frontend/interface_moves.h"
#include "frontend/pending.h"
#include "frontend/ponder.h"
#include "frontend/search_output.h"
#include "platform/input.h"
#include "platform/output.h"
#include "records/log.h"
#include "search/driver.h"
#include "search/search_controller.h"
#include "search/statistics.h"
#include "tablebase/tablebase.h"

namespace {

// A king with at most one knight or bishop cannot mate.
constexpr int MaxNonMatingValue = 2200;

// The cast matters because isspace is undefined for negative values, which a plain char can hold
// for non-ASCII input.
bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The score the engine needs above its last score to take the draw: a
// stronger opponent makes it readier, a weaker one less ready.
int draw_threshold(int ratingDiff) {
  // Equal ratings give 48. An opponent 200 points stronger gives 48 - 64 = -16, one 200 points
  // weaker gives 48 + 64 = 112. The limits are reached at -450 (192) and at +350 (-64).
  const int t = 48 - (64 * ratingDiff) / 200;
  return ratingDiff <= 0 ? std::min(192, t) : std::max(-64, t);
}

bool tablebase_says_draw(const Board& board) {
  if (!options.search.use_tablebases) return false;
  if (board.getMaterial(White).men + board.getMaterial(Black).men > tb_max_men) return false;
  trace_line("(debug) checking tablebases ..");
  int score;
  // score is read only after a successful probe, as the || stops at a failed one.
  if (!tb_probe(board, score, 0) || score != 0) return false;
  trace_line("(debug) tablebase score says draw");
  return true;
}

// Edit mode's castling rights follow from where king and rooks stand.
struct HomeSquares {
  Square king, queenRook, kingRook;
};
// Squares count from a8 = 0 to h1 = 63, so 4 is e8 and 60 is e1. The order of the two rows must
// match the values of Color, which serves as the index.
constexpr HomeSquares home_squares[2] = {{4, 0, 7}, {60, 56, 63}};  // Black, White

CastleStatus castling_from_placement(const Board& board, Color side) {
  const HomeSquares& home = home_squares[side];
  const Piece rook = make_piece(Rook, side);
  if (board[home.king] != make_piece(King, side)) return CantCastle;
  const bool queenSide = board[home.queenRook] == rook, kingSide = board[home.kingRook] == rook;
  if (queenSide && kingSide) return CanCastleBoth;
  if (queenSide) return CanCastleQueenSide;
  if (kingSide) return CanCastleKingSide;
  return CantCastle;
}

void clear_squares(Board& board) {
  for (Square s = 0; s < 64; ++s) board.setContents(Empty, s);
}

// The lines of edit mode: first those queued during a search (edit may have
// been queued with its lines behind it), then standard input one character
// at a time, so that nothing is read beyond the line that ends edit mode.
class EditInputBuffer : public std::streambuf {
 protected:
  // Runs when the characters handed out so far are used up. A queued line gets back the line end
  // that getline looks for, which also makes an empty queued line one character long, so line_[0]
  // exists.
  int_type underflow() override {
    if (!pending_list.empty()) {
      line_ = pending_list.front() + '\n';
      pending_list.pop_front();
      setg(line_.data(), line_.data(), line_.data() + line_.size());
      return traits_type::to_int_type(line_[0]);
    }
    const int c = standard_input().nextBlocking();
    if (c < 0) return traits_type::eof();
    held_ = char(c);
    setg(&held_, &held_, &held_ + 1);
    return traits_type::to_int_type(held_);
  }

 private:
  // The stream's read pointers point into these members, so they must keep their contents until
  // the next underflow.
  std::string line_;
  char held_ = 0;
};

}  // namespace

// The tests run in a fixed order: two refusals that no material balance can override, then draws
// accepted on material or tablebase grounds, and last the comparison of scores, which needs a
// known opponent rating.
bool accept_draw(Board& board) {
  trace_line("(debug) in accept_draw");
  const int d = opponent_rating - computer_rating;
  if (last_score == 10000) return false;
  // Without an increment, an opponent who is short of time and has less of it than the engine gets
  // no draw, even in a drawn ending.
  if (time_increment == 0 && opponent_time < 6000 && opponent_time < computer_time) return false;
  const Color engine = computer_plays_white ? White : Black;
  const Material& own = board.getMaterial(engine);
  const Material& other = board.getMaterial(Color(1 - engine));
  if (own.noPawns() && own.value <= MaxNonMatingValue) {
    trace_line("(debug) no mating material, accept draw");
    return true;
  }
  if (own.noPawns() && other.noPawns() && std::abs(own.value - other.value) < 32 && last_score < 64) {
    trace_line("(debug) pawnless ending, accept draw");
    return true;
  }
  if (tablebase_says_draw(board)) return true;
  // A rating of 0 counts as unknown: the difference d would mean nothing, so the offer is
  // declined.
  if (opponent_rating == 0) return false;
  trace_line("(debug) checking draw score ..");
  const Color toMove = board.sideToMove();
  // The draw score is asked for with the engine on move, whoever is really to move. The true side
  // must be put back before returning, because this is the game board.
  board.setSideToMove(engine);
  const int drawScore = search_controller ? search_controller->drawScore(board, engine) : 0;
  board.setSideToMove(toMove);
  const int threshold = draw_threshold(d);
  if (trace)
    write_text(text_printf("(debug) rating_diff = %d\n(debug) draw_score = %d\n(debug) last_score = %d\n"
                           "(debug) threshold = %d\n",
                           d, drawScore, last_score, threshold));
  // With equal ratings the threshold is 48: a draw score of 0 and a last score of -60 give 60, and
  // the draw is taken; a last score of -40 gives 40, and play goes on.
  return drawScore - last_score > threshold;
}

bool show_known_hint(const Board& board) {
  if (options.book.book_enabled && book_reader) {
    Move moves[BookReader::MaxBookMoves];
    int weights[BookReader::MaxBookMoves];
    const int n = book_reader->bookMoves(board, moves, weights, BookReader::MaxBookMoves);
    if (n > 0) {
      std::string line = n == 1 ? "Book move:" : "Book moves:";
      for (int i = 0; i < n; ++i) {
        line += ' ';
        line += san_text(board, moves[i]);
      }
      write_line(line);
      return true;
    }
  }
  // The second move of the last principal variation.
  const char* text = last_stats.pvText;
  const char* end = text + std::strlen(text);
  const char* p = text;
  while (p < end && !is_blank(*p)) ++p;
  // Just one blank is skipped, so two blanks in a row would leave the second word empty and give
  // no hint.
  if (p < end) ++p;
  const char* q = p;
  while (q < end && !is_blank(*q)) ++q;
  if (q == p) return false;
  std::string hint = "Hint: ";
  hint.append(p, q);
  write_line(hint);
  return true;
}

void show_hint(Board& board) {
  // The order counts: show_known_hint prints its own answer, so a true result ends the command.
  // While pondering, no second search is started.
  if (show_known_hint(board) || pondering > 0 || !search_controller) return;
  trace_line("(debug) computing hint");
  Statistics stats;
  SearchLimits limits;
  limits.plyLimit = 4;
  limits.uci = uci_mode;
  limits.talk = trace ? 3 : 0;
  const Move m = search_controller->findBestMove(board, limits, &stats);
  if (!m.isNull()) write_line("Hint: " + san_text(board, m));
}

bool edit_board(std::istream& in, Board& board) {
  // The whole board is copied because the edit works in place and a refused position has to be
  // undone completely.
  const Board before = board;
  clear_squares(board);
  Color side = White;
  std::string line;
  // The end of the stream finishes the edit just as "." does. Lines that match no case are skipped
  // without a message.
  while (std::getline(in, line)) {
    if (line == "white") {
      // "white" and "black" choose the colour of the pieces that follow; they do not set the side
      // to move.
      side = White;
    } else if (line == "black") {
      side = Black;
    } else if (line == "c") {
      side = Color(1 - side);
    } else if (line == ".") {
      break;
    } else if (uci_mode && line == "isready") {
      // A UCI interface waits for this answer in every state.
      write_line("readyok");
    } else if (!line.empty() && line[0] == '#') {
      clear_squares(board);
    } else if (!line.empty() && std::strchr("PNBRQKpnbrqk", line[0])) {
      // "Pe4" puts a pawn on e4. The colour comes from side, not from the case of the letter, so
      // "pe4" does the same. A bad square name drops the line.
      const Square s = square_from_text(line.c_str() + 1);
      if (s != InvalidSquare) board.setContents(make_piece(piece_type_from_char(char(std::toupper(line[0]))), side), s);
    }
  }
  // No double step led here, so no capture en passant is open.
  board.state.epSquare = InvalidSquare;
  // The hash is computed last, once the pieces, the en passant square and the castling rights are
  // all final.
  board.recompute();
  for (Color c : {Black, White}) board.setCastleStatus(castling_from_placement(board, c), c);
  board.state.hash = board.computeHash();
  if (is_valid_position(board)) return true;
  board = before;
  return false;
}

bool edit_board(Board& board) {
  // The buffer can be dropped on return without losing input: it never holds more than one line or
  // one character, and getline has used that up when "." ends the edit.
  EditInputBuffer buffer;
  std::istream in(&buffer);
  return edit_board(in, board);
}

void undo_game_move(Board& board) {
  // After "result" the log still holds the game while the move list is
  // empty: taking a move back then would part board, log and list.
  if (game_log->current() == 0 || game_moves->size() == 0) return;
  // entry refers into the log, so the board is taken back before backUp shortens the log.
  const Log_Entry& entry = (*game_log)[int(game_log->current()) - 1];
  board.undoMove(entry.move(), entry.state());
  game_log->backUp();
  game_moves->removeLast();
  last_stats.clear();
  // last_move and move_image must describe the new end of the game: the previous log entry, or
  // nothing when the first move was taken back.
  if (game_log->current() == 0) {
    last_move = NullMove;
    move_image.clear();
  } else {
    const Log_Entry& previous = (*game_log)[int(game_log->current()) - 1];
    last_move = previous.move();
    move_image = previous.image();
  }
  // The move taken back may have ended the game, so play is open again.
  game_over = 0;
}

void set_option_line(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && is_blank(text[pos])) ++pos;
    // In "search.can_resign=true search.hash_table_size=64" the first name runs up to "=", the
    // value up to the next blank, and the scan resumes there. Text without a further "=" ends it.
    // Blanks before "=" become part of the name, which then matches no option.
    const size_t equals = text.find('=', pos);
    if (equals == std::string::npos) return;
    const std::string name = text.substr(pos, equals - pos);
    size_t end = equals + 1;
    while (end < text.size() && !is_blank(text[end])) ++end;
    const std::string value = text.substr(equals + 1, end - equals - 1);
    pos = end;
    if (name == "search.can_resign") {
      // Any value other than the exact word "true" turns resigning off.
      options.search.can_resign = value == "true" ? 1 : 0;
    } else if (name == "search.hash_table_size") {
      int size;
      // A value that does not start with a number leaves the size as it was.
      if (std::sscanf(value.c_str(), "%d", &size) == 1) options.search.hash_table_size = size;
    }
  }
}
