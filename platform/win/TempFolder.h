// The per-user temporary folder: $TMPDIR (else /tmp) + "/vesk-<uid>/", made private to the user.
#pragma once

#include <string>

// The folder with its trailing '/'; empty when no safe folder could be made (see
// TempFolderProblem).
std::string TempFolderPath();

// Why the folder cannot be used, such as "the temporary folder /tmp/vesk-1000 belongs to user 0,
// not to user 1000"; empty when it is safe: a folder (not a link) of the user's that no one else
// may write.
std::string TempFolderProblem();
