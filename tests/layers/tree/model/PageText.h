// A model header that reaches up into the viewer stand-in, which nothing of the system includes.
#pragma once

#include "model/Phrase.h"
#include "platform/host/HostDocument.h"
#include "platform/win/Types.h"
