// The plug-in's bottom sub-folder, on the system below the plug-in.
#pragma once

#include "model/Phrase.h"
