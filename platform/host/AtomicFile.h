// Files the host writes over something a user keeps are written whole or not at all.
#pragma once

#include <functional>
#include <string>

// Calls write with the name of a new temporary file beside target, then renames it over target,
// keeping target's permissions. A failure (kErrDocWrite) or a raise from write removes the temporary
// file and leaves target as it was.
void ReplaceFileAtomically(const std::string& target, const std::function<void(const std::string&)>& write);
