#include "book/learning.h"

// The book and the learning files are not used yet: nothing is learned.
void learn_after_move(const Board&, int) {}

void learn_book_result(int, int, int) {}
