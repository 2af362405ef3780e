// The debugger output: what a program notes for whoever watches it run. Here each text is one line
// on stderr after the program's name ("vesk-host: TEXT").
#pragma once

#include <string_view>

void OutputDebugText(std::string_view text);
