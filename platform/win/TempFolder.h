// The per-user temporary folder: $TMPDIR (else /tmp) + "/vesk-<uid>/", made private to the user.
#pragma once

#include <string>

// The folder with its trailing '/'; empty when no safe folder could be made (one that exists but is
// a link, not a folder, or owned by someone else is refused).
std::string TempFolderPath();
