#include "frontend/interface_services.h"

// Until these services are written the engine declines every draw offer,
// gives no hint, keeps the board through edit mode, takes no move back and
// changes no setting on "option".
bool accept_draw(Board&) { return false; }
void show_hint(Board&) {}
void edit_board(Board&) {}
void undo_game_move(Board&) {}
void set_option_line(const std::string&) {}
