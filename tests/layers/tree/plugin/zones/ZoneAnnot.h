// A zones header that reaches up into extract: refused, since extract is built on zones.
#pragma once

#include "plugin/base/Messages.h"
#include "plugin/extract/ExtractZones.h"
