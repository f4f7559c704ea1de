// Moves as text: SAN for the game log, saved games and the console;
// coordinates for UCI (e2e4) and trace lines (e2-e4); scores as pawns or mate
// distances; and the readers for what a user or an interface sends.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "board/types.h"

class Board;

// Room for any move text written here ("Qh4xe1#", "e7-e8=Q", "(null)") or any
// score text, with its closing NUL.
inline constexpr size_t MoveTextSize = 16;

// Writers: each writes at most size characters, the closing NUL included.
void move_to_san(const Board& board, Move move, char* out, size_t size = MoveTextSize);
void move_to_coord_text(Move move, char* out, size_t size = MoveTextSize);
void print_move(std::ostream& out, Move move);
void score_to_text(int score, char* out, size_t size = MoveTextSize);
// The SAN text and print_move's text as strings.
std::string san_text(const Board& board, Move move);
std::string move_text(Move move);

char piece_char(PieceType type);
char file_char(Square square);
char rank_char(Square square);

// Readers: each answers NullMove for a malformed text or a move that is not
// legal on the board; none reads past the end of its text.
PieceType piece_type_from_char(char c);
Move text_to_move(const Board& board, Color side, const char* text);
// "O-O", "O-O-O" or coordinates, built without a legality test.
Move coord_text_to_move(const Board& board, const char* text, Color side);
Move parse_move(const Board& board, const char* text);
bool is_move_text(const Board& board, const char* text);
