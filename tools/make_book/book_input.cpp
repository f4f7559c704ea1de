// The builder's two inputs: PGN games and lines files.
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "board/board.h"
#include "board/fen.h"
#include "board/notation.h"
#include "tools/make_book/book_builder.h"

namespace {

bool is_result(const std::string& t) { return t == "1-0" || t == "0-1" || t == "1/2-1/2" || t == "*"; }

// "12." and "12...": move numbers, alone or glued to the move after them.
std::string strip_move_number(const std::string& t) {
  // "12.e4" gives "e4", "12" and "12..." give an empty string that the caller skips, and "0-0"
  // comes back whole because no dot follows its first digit.
  size_t i = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
  if (i == 0) return t;
  if (i == t.size()) return "";
  if (t[i] != '.') return t;
  while (i < t.size() && t[i] == '.') ++i;
  return t.substr(i);
}

std::string strip_suffixes(std::string t) {
  while (!t.empty() && (t.back() == '!' || t.back() == '?')) t.pop_back();
  return t;
}

bool is_delimiter(char c) {
  return std::isspace(static_cast<unsigned char>(c)) || c == '{' || c == '}' || c == '(' || c == ')' ||
         c == '[' || c == ']' || c == ';';
}

}  // namespace

// One pass over the text, with a single board that follows the current game. Comments are skipped
// before parentheses are looked at, so a ')' inside '{...}' does not change depth. Tokens at a
// depth above 0 are dropped, so visit sees the main line without its variations.
bool for_each_pgn_ply(std::istream& in, const std::string& name, int plies, const PlyVisitor& visit,
                      std::string& error) {
  std::ostringstream all;
  all << in.rdbuf();
  const std::string s = all.str();
  const size_t n = s.size();
  Board board;
  bool inGame = false;   // tags or moves seen since the last game ended
  bool moving = false;   // the game's moves have begun
  std::string fen;
  int game = 0, ply = 0, depth = 0;
  const auto endGame = [&] {
    inGame = moving = false;
    fen.clear();
    depth = 0;
  };
  // Runs for each tag outside a variation and again at the first move, but counts the game once,
  // because inGame stays set until endGame.
  const auto startGame = [&] {
    if (!inGame) ++game;
    inGame = true;
  };
  size_t i = 0;
  while (i < n) {
    const char c = s[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '%' && (i == 0 || s[i - 1] == '\n')) {
      while (i < n && s[i] != '\n') ++i;
    } else if (c == ';') {
      while (i < n && s[i] != '\n') ++i;
    } else if (c == '{') {
      while (i < n && s[i] != '}') ++i;
      ++i;
    } else if (c == '(') {
      ++depth;
      ++i;
    } else if (c == ')') {
      // An unmatched ')' is ignored. With a negative depth the depth == 0 test for '[' would fail,
      // and the next tags would be read as moves.
      if (depth > 0) --depth;
      ++i;
    } else if (c == '[' && depth == 0) {
      // A tag after moves opens a new game even when the previous one had no result token, and
      // drops that game's FEN.
      if (moving) endGame();
      startGame();
      std::string tag;
      for (++i; i < n && s[i] != ']'; ++i) {
        // Quoted text is consumed here, so a ']' inside a value does not end the tag. The 0x1F
        // byte marks the value's end: FEN "x" becomes FEN x plus the mark, and the text is cut
        // there below.
        if (s[i] == '"') {
          for (++i; i < n && s[i] != '"'; ++i) {
            if (s[i] == '\\' && i + 1 < n) ++i;
            tag += s[i];
          }
          tag += '\x1f';
        } else {
          tag += s[i];
        }
      }
      ++i;
      if (tag.compare(0, 3, "FEN") == 0 && tag.size() > 3 && std::isspace(static_cast<unsigned char>(tag[3]))) {
        const size_t start = tag.find_first_not_of(" \t", 3);
        fen = tag.substr(start, tag.find('\x1f') - start);
      }
    } else {
      size_t end = i;
      while (end < n && !is_delimiter(s[end])) ++end;
      // A '[' inside a variation lands here too. Taking one character keeps the scan moving and
      // makes token[0] below valid.
      if (end == i) end = i + 1;  // a stray ']' or '}'
      const std::string token = s.substr(i, end - i);
      i = end;
      // Tested before the result, so a "1-0" or "*" inside a variation does not end the game.
      if (depth > 0 || token[0] == '$' || token == "]" || token == "}") continue;
      if (is_result(token)) {
        endGame();
        continue;
      }
      const std::string text = strip_suffixes(strip_move_number(token));
      if (text.empty()) continue;
      if (!moving) {
        startGame();
        moving = true;
        ply = 0;
        board = Board();
        if (!fen.empty() && !parse_fen(board, fen.c_str())) {
          error = name + ": game " + std::to_string(game) + ": bad FEN \"" + fen + "\"";
          return false;
        }
      }
      // With plies 2, the third and later moves are dropped unread, so an unreadable one there is
      // no error. The board stays at the last position reached until the next game replaces it.
      if (++ply > plies) continue;
      const Move move = text_to_move(board, board.sideToMove(), text.c_str());
      if (move.isNull()) {
        error = name + ": game " + std::to_string(game) + ", ply " + std::to_string(ply) +
                ": cannot read move '" + token + "'";
        return false;
      }
      // The visitor gets the position the move is played from, so the board advances only
      // afterwards.
      visit(board, move);
      board.doMove(move);
    }
  }
  return true;
}

// A false return undoes nothing: plies visited before the error stay counted.
bool BookBuilder::readPgn(std::istream& in, const std::string& name, int plies, std::string& error) {
  return for_each_pgn_ply(in, name, plies, [this](const Board& b, Move m) { addMove(b, m); }, error);
}

namespace {

// A whole decimal number within [low, high].
bool parse_number(const std::string& text, long low, long high, long& value) {
  // For an empty text strtol leaves end at the terminator, so "count=" would otherwise pass as 0.
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  // A number too large for long is clamped by strtol to the largest long, which the callers' small
  // ranges then reject.
  return *end == '\0' && value >= low && value <= high;
}

// Sets the field that item names and leaves the others, so with "count=3 count=7" the later value
// stands. On false, why holds the reason alone; readLines puts file and line in front.
bool parse_field(const std::string& item, BookEntryFields& f, std::string& why) {
  const size_t eq = item.find('=');
  if (eq == std::string::npos) {
    why = "field '" + item + "' has no value";
    return false;
  }
  const std::string key = item.substr(0, eq), text = item.substr(eq + 1);
  long v = 0;
  const auto number = [&](long low, long high) {
    if (parse_number(text, low, high, v)) return true;
    why = key + " must be a number from " + std::to_string(low) + " to " + std::to_string(high);
    return false;
  };
  if (key == "count") {
    if (!number(0, 255)) return false;
    f.count = int(v);
  } else if (key == "rec") {
    if (!number(0, 155)) return false;
    if (v % 5 != 0) {
      why = "rec must be a multiple of 5";
      return false;
    }
    f.rec = int(v);
  } else if (key == "scale") {
    // The text is a name, not the stored value: 256 is kept as 0x40 (bit 6), and both as 0x60
    // (bits 5 and 6).
    if (text == "32") f.scale = 0x20;
    else if (text == "256") f.scale = 0x40;
    else if (text == "both") f.scale = 0x60;
    else {
      why = "scale must be 32, 256 or both";
      return false;
    }
  } else if (key == "learn") {
    if (!number(-128, 127)) return false;
    f.learn = int(v);
  } else if (key == "score") {
    char* end = nullptr;
    const float score = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0') {
      why = "score must be a number";
      return false;
    }
    f.score = score;
  } else if (key == "result") {
    if (!number(-64, 63)) return false;
    f.result = int(v);
  } else if (key == "tool") {
    if (!number(0, 1)) return false;
    f.tool = int(v);
  } else if (key == "index") {
    if (!number(0, 255)) return false;
    f.index = int(v);
  } else {
    why = "unknown field '" + key + "'";
    return false;
  }
  return true;
}

}  // namespace

namespace {

// "A00" to "E99": the classification an opening collection puts before a line.
bool is_eco_code(const std::string& t) {
  return t.size() == 3 && t[0] >= 'A' && t[0] <= 'E' && std::isdigit(static_cast<unsigned char>(t[1])) &&
         std::isdigit(static_cast<unsigned char>(t[2]));
}

}  // namespace

// Each line stands alone, on a fresh board. Its parts are cut off rest in a fixed order: ECO code,
// fen field, moves up to '|', then fields. The first error ends the reading, and lines already
// taken stay in the builder.
bool BookBuilder::readLines(std::istream& in, const std::string& name, std::string& error, bool ecoCodes) {
  std::string line;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    const std::string where = name + ":" + std::to_string(lineNumber) + ": ";
    // '#' after a blank or at the start opens a comment; in "Qxf7#" it is a mate.
    for (size_t k = 0; k < line.size(); ++k)
      if (line[k] == '#' && (k == 0 || std::isspace(static_cast<unsigned char>(line[k - 1])))) {
        line.resize(k);
        break;
      }
    Board board;
    std::string rest = line;
    // '\r' counts as blank, so an empty line with a CRLF ending is skipped, as is one holding just
    // a comment. Both still advance lineNumber.
    const size_t first = rest.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    rest = rest.substr(first);
    if (ecoCodes) {
      const size_t end = rest.find_first_of(" \t\r");
      if (!is_eco_code(rest.substr(0, end))) {
        error = where + "the line does not begin with an ECO code";
        return false;
      }
      // A line with nothing after its code leaves rest empty and adds no moves.
      const size_t moves = rest.find_first_not_of(" \t\r", end);
      rest = moves == std::string::npos ? "" : rest.substr(moves);
    }
    if (rest.compare(0, 3, "fen") == 0 && rest.size() > 3 && std::isspace(static_cast<unsigned char>(rest[3]))) {
      const size_t open = rest.find('"'), close = rest.find('"', open + 1);
      // Without any quote, open + 1 wraps to 0 in the search above; the first test here rejects
      // the line before substr uses open.
      if (open == std::string::npos || close == std::string::npos ||
          !parse_fen(board, rest.substr(open + 1, close - open - 1).c_str())) {
        error = where + "bad fen \"...\" field";
        return false;
      }
      rest = rest.substr(close + 1);
    }
    const size_t bar = rest.find('|');
    std::istringstream moves(rest.substr(0, bar));
    std::vector<std::string> tokens;
    for (std::string t; moves >> t;) tokens.push_back(t);
    BookEntryFields fields;
    // Fields are parsed before any move is added, so a bad field keeps its whole line out of the
    // builder. A bad move does not: the plies before it are already counted.
    if (bar != std::string::npos) {
      std::istringstream items(rest.substr(bar + 1));
      std::string why;
      for (std::string item; items >> item;)
        if (!parse_field(item, fields, why)) {
          error = where + why;
          return false;
        }
      if (tokens.empty()) {
        error = where + "fields without a move";
        return false;
      }
    }
    for (size_t k = 0; k < tokens.size(); ++k) {
      const Move move = text_to_move(board, board.sideToMove(), tokens[k].c_str());
      if (move.isNull()) {
        error = where + "ply " + std::to_string(k + 1) + ": cannot read move '" + tokens[k] + "'";
        return false;
      }
      addMove(board, move);
      // "e4 e5 | count=5" adds an occurrence for both moves but passes the fields with e5 alone.
      // This must precede doMove, as the entry belongs to the position before the move.
      if (k + 1 == tokens.size()) setFields(board, move, fields);
      board.doMove(move);
    }
  }
  return true;
}
