// Fontconfig's configuration for listing the installed fonts, parsed once a process: parsing it costs
// more than the rest of a start. Each listing still reads the font folders again.
#pragma once

#include <fontconfig/fontconfig.h>

// The configuration with its fonts listed as they are now; parsed again when one of its files or the
// environment that chooses them changed. Null when fontconfig has none. Owned here.
FcConfig* CurrentFontConfiguration();
