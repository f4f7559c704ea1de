/*
 * Defines the one settings record, which starts with the built-in defaults.
 */
#include "config/options.h"

Options options;
