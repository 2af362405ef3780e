// An extract header on zones and base, below it.
#pragma once

#include "plugin/base/Messages.h"
#include "plugin/zones/ZoneAnnot.h"
