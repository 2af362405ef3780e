// A resource library: a data file of byte resources, opened by path as data only (nothing in it
// runs). Layout, little-endian: "VESKRES1", a 32-bit count, then per resource a 16-bit type length
// and the type, a 16-bit name length and the name, the 16-bit language, a 32-bit size and the
// bytes.
#pragma once

#include <memory>
#include <string>

#include "platform/win/ResourceModule.h"

// Null when the file cannot be read or is not a well-formed library.
std::unique_ptr<CResourceModule> LoadResourceLibrary(const std::string& path);
// Writes the module's byte resources; false when a resource is not bytes or the file failed.
bool WriteResourceLibrary(const std::string& path, const CResourceModule& module);
