// Signals the engine does not die of.
#pragma once

// An interrupt from the console or the interface (xboard sends one before
// each move) and a write to a closed pipe are ignored.
void ignore_interrupts();
