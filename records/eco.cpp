/*
 * Maps position hashes to opening codes and names, then classifies a game by walking its moves, a
 * later match replacing an earlier one.
 */
#include "records/eco.h"

#include "board/move_list.h"

ECOClassifier* eco_classifier = nullptr;

ECO_Info::ECO_Info(uint64_t hash, const char* name, const char* code)
    : positionHash(hash), nameText(name ? name : "") {
  for (int i = 0; i < 3; ++i) codeChars[i] = code[i];
}

// A row with a null code ends the table; of rows sharing a hash, the first is kept.
ECOClassifier::ECOClassifier(const ECOTableEntry* table) {
  for (const ECOTableEntry* row = table; row->code; ++row)
    entries.try_emplace(row->hash, row->hash, row->name, row->code);
}

void ECOClassifier::classify(const MoveArray& moves, std::string& code, std::string& name) const {
  code.clear();
  name.clear();
  for (int i = 0; i < moves.size(); ++i) {
    const auto found = entries.find(moves[i].hash);
    if (found == entries.end()) continue;
    code.assign(found->second.code(), 3);
    // A nameless match updates the code but leaves the earlier name standing.
    if (*found->second.name() != '\0') name = found->second.name();
  }
}
