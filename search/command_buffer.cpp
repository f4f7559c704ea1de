#include "search/command_buffer.h"

char command_buffer[CommandBufferSize] = {};
int command_length = 0;
