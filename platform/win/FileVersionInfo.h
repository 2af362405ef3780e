// The version block of a module file, read by the file's path. A module's resources are compiled
// into it, so a module file is known by its resources once the module has registered them under its
// path as it loads; any other file has no version block.
#pragma once

#include <string>

#include "platform/win/ResourceModule.h"

void RegisterModuleFile(const std::string& path, ModuleHandle module);
// Null when the file is no registered module or its module has no version block.
const VersionBlock* ReadFileVersionBlock(const std::string& path);
