#include "plugin/DdeServerSeam.h"

bool (*gStartDdeServer)() = nullptr;
void (*gStopDdeServer)() = nullptr;
