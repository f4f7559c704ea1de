// The input monitor of a running search: each line that arrives is acted on
// at once, queued for after the search, or stops the search.
#pragma once

// Sets *stop to 1 to end the search, else 0.
void check_command(const char* line, int* stop);
