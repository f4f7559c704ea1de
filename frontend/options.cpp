/*
 * Defines the global settings object that the front end reads.
 */
#include "frontend/options.h"

Options options;
