// The bottom layer, including nothing of the tree.
#pragma once

#include <cstdint>
