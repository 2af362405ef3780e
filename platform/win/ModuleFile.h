// The module file name: the path of the loaded library that holds an address.
#pragma once

#include <string>

// Empty when the address lies in no loaded module.
std::string ModuleFileName(const void* addressInModule);
