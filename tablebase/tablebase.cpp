#include "tablebase/tablebase.h"

// No tablebase files are registered yet, so no table ever answers.
int tb_max_men = 0;

bool tb_probe(const Board&, int&, int) { return false; }
