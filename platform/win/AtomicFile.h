// Writing a file whole or not at all: the bytes go to a temporary file beside the target, which is
// renamed over it only after every byte was written and flushed.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// False when anything failed; the target is then as it was and no temporary file is left.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size);
// The same for bytes given in pieces, written in order.
bool WriteFileAtomically(const std::string& path, std::span<const std::string_view> pieces);
