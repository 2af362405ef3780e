// Whether a file is still the one seen before, by what stat tells: kept descriptions and parsed
// files are trusted only while it holds.
#pragma once

#include <sys/stat.h>

// Device, inode, size and change time: the same file, unchanged since it was seen.
bool SameFile(const struct stat& a, const struct stat& b);
