// The "--version" line of the command-line programs: the product and version of the branding record
// the plug-in of this build carries.
#pragma once

#include <string>

// Such as "vesk-host (Vesk) 1.0.0".
std::string ProgramVersion(const char* program);
