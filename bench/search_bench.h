#pragma once

// The search mode of the bench program; returns the exit status.
int search_bench(const char* file, int depth);
