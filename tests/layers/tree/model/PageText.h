// A model header that reaches up into the viewer stand-in: the one include the layer check refuses.
#pragma once

#include "model/Phrase.h"
#include "platform/host/HostDocument.h"
#include "platform/win/Types.h"
