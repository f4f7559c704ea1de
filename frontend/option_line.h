// The xboard "option" command's NAME=VALUE pairs.
#pragma once

#include <string>

// Sets the options named in NAME=VALUE pairs.
void set_option_line(const std::string& text);
