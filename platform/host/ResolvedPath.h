// A file's name with every symbolic link, "." and ".." resolved.
#pragma once

#include <string>

// Empty when the name leads to nothing.
std::string ResolvedPath(const std::string& name);
