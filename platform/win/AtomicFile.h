// Writing a file whole or not at all: the bytes go to a temporary file beside the target, which is
// renamed over it only after every byte was written and flushed.
#pragma once

#include <cstddef>
#include <string>

// False when anything failed; the target is then as it was and no temporary file is left.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size);
