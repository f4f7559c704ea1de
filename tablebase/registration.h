// Finding the tablebase files in a list of directories and registering them
// against the catalogue.  Runs once at start-up, on the main thread, before
// any probe.
#pragma once

#include <cstdint>

#include "tablebase/checked_alloc.h"

// Number of compressed files opened by registration.
extern int tb_compressed_files;

// Registers the tables of the list and sets up a cache of cache_kb KB; the
// men count of the largest table found (0, 3, 4, 5 or 6).  Without any table
// no cache is made.
int init_tablebases(const char* list, int cache_kb);

// Drops earlier registrations and registers from each directory of the list
// (separated by ',' or ';'; an empty entry is the current directory).
int tb_init_paths(const char* list);

// Every allocation of registration goes through tb_checked_malloc.
bool tb_register_table_side(const TbString& directory, int id, int side);
bool tb_register_file(const TbString& directory, int id, int side, int extent);

// Ends the program when the count of entries found does not fit the side.
void tb_check_size(int id, int side, int extent, uint64_t found, const char* path);

// True while some extent of the side (side 0 of a symmetric table) can be read.
bool tb_is_registered(int id, int side);
