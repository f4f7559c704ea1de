// Saving finished games in PGN: the tag roster, the movetext wrapped below 70
// columns and the result.
#pragma once

#include <ostream>
#include <string>

#include "board/tavrin_vector.h"
#include "records/string_pair.h"

class MoveArray;

using TagList = TavrinVector<StringPair>;

// Appends the game of game_moves to the games file, with the tags only the
// front end knows; nothing in UCI mode, for an empty game or with
// store_games off.
void save_game();

// Completes the seven-tag roster from the extra tags (an extra tag of a
// roster name takes that tag's place) and writes the game; false when the
// stream failed.
bool build_pgn_tags(std::ostream& out, const MoveArray& moves, int computerWhite, const std::string& result,
                    const TagList& extra);

// Writes the tags, the movetext and the result; false when the stream failed.
bool write_pgn_game(std::ostream& out, const MoveArray& moves, const std::string& result, const TagList& tags);

void add_tag(TagList& tags, const char* name, const std::string& value);
// The value of the first tag of that name; false, with value emptied, when
// there is none.
bool find_tag(const TagList& tags, const char* name, std::string& value);

// The result as the movetext ends: the game-termination marker of the text
// (its first word when that is 1-0, 0-1, 1/2-1/2 or *, else *), followed by
// the rest of the text only when that rest is a single {comment}.
std::string pgn_result_text(const std::string& result);
