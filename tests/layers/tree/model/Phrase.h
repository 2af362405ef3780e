// A model header that keeps the layers.
#pragma once

#include "platform/win/Types.h"
