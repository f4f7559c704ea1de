/*
 * Turns a finished game into PGN text on a stream. build_pgn_tags reduces the raw result to a
 * legal ending, merges the caller's tags with defaults into a roster-first list and hands it to
 * write_pgn_game, which prints tags, wrapped moves and result. No state is kept between calls, so
 * the output depends on the arguments and, when no Date is given, on the local clock.
 */
#include "records/pgn.h"

#include <cstdio>
#include <ctime>
#include <iostream>

#include "board/move_list.h"

namespace {

const char* const OwnName = "Tavrin 10.3 QX";
const char* const RosterNames[] = {"Event", "Site", "Date", "Round", "White", "Black", "Result"};

bool is_roster_name(const std::string& name) {
  for (const char* roster : RosterNames)
    if (name == roster) return true;
  return false;
}

// Tag values may hold any text; a quote or backslash in them is escaped so
// that the tag still reads back whole.
std::string escaped(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

std::string todays_date() {
  std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  char text[32];
  std::snprintf(text, sizeof text, "%4d.%02d.%02d", local->tm_year + 1900, local->tm_mon + 1, local->tm_mday);
  return text;
}

bool is_termination_marker(const std::string& word) {
  return word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*";
}

// Looking for the first closing brace rejects text after the comment: {a} {b} fails because its
// first } is at index 2, not at the end. The size test comes first because front() needs a
// non-empty string.
bool is_single_comment(const std::string& text) {
  return text.size() >= 2 && text.front() == '{' && text.find('}') == text.size() - 1;
}

}  // namespace

void add_tag(TagList& tags, const char* name, const std::string& value) { tags.append(StringPair(name, value)); }

bool find_tag(const TagList& tags, const char* name, std::string& value) {
  value.clear();
  for (int i = 0; i < tags.size(); ++i) {
    if (tags[i].first == name) {
      value = tags[i].second;
      return true;
    }
  }
  return false;
}

// "1-0 {White mates}" is kept whole, "1-0 White mates" shrinks to "1-0", and empty text or any
// other first word gives "*".
std::string pgn_result_text(const std::string& result) {
  size_t blank = result.find(' ');
  std::string word = result.substr(0, blank);
  if (!is_termination_marker(word)) return "*";
  if (blank == std::string::npos) return word;
  std::string rest = result.substr(blank + 1);
  return is_single_comment(rest) ? word + " " + rest : word;
}

bool build_pgn_tags(std::ostream& out, const MoveArray& moves, int computerWhite, const std::string& result,
                    const TagList& extra) {
  const std::string movetextResult = pgn_result_text(result);
  const std::string marker = movetextResult.substr(0, movetextResult.find(' '));
  // Runs parallel to the first six RosterNames; the null entry stands for Date, which is filled
  // from the clock when needed.
  const char* defaults[] = {"?", "?", nullptr, "?", computerWhite ? OwnName : "?", computerWhite ? "?" : OwnName};

  // The Result tag always agrees with the movetext, whatever the extra tags say.
  TagList tags;
  std::string value;
  for (int i = 0; i < 6; ++i) {
    const char* name = RosterNames[i];
    // A tag that is present but empty counts as found and keeps its empty value.
    if (!find_tag(extra, name, value)) value = defaults[i] ? std::string(defaults[i]) : todays_date();
    add_tag(tags, name, value);
  }
  add_tag(tags, "Result", marker);
  for (int i = 0; i < extra.size(); ++i)
    if (!is_roster_name(extra[i].first)) tags.append(extra[i]);
  return write_pgn_game(out, moves, movetextResult, tags);
}

bool write_pgn_game(std::ostream& out, const MoveArray& moves, const std::string& result, const TagList& tags) {
  for (int i = 0; i < tags.size(); ++i) out << '[' << tags[i].first << " \"" << escaped(tags[i].second) << "\"]\n";
  out << '\n';

  // Lines stay below 70 columns and never begin with a blank, except a
  // result that does not fit after the last move.
  std::string line;
  for (int i = 0; i < moves.size(); ++i) {
    std::string number;
    if (i % 2 == 0) number = std::to_string(i / 2 + 1) + ". ";
    const std::string text = moves[i].text;
    // The sum leaves out the joining blank: 68 characters plus that blank make 69, the longest
    // line allowed.
    if (number.size() + line.size() + text.size() >= 69) {
      out << line << '\n';
      line.clear();
    } else if (!line.empty()) {
      line += ' ';
    }
    line += number + text;
  }
  if (result.size() + line.size() + 1 >= 70) {
    out << line << '\n';
    line.clear();
  }
  out << line << ' ' << result << '\n';
  // Flushing first lets a write error still held back by buffering show up in the fail() test.
  out.flush();

  if (out.fail()) {
    std::fputs("warning: error saving game\n", stderr);
    return false;
  }
  return true;
}
