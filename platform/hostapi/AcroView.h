// AcroView table: the viewer's user interface.
#pragma once

#include "platform/hostapi/HostTable.h"

namespace acroview {
// A modal alert with an icon code and up to three buttons (null for none); answers the number of
// the button pressed, 1 for the first.
using Alert = HostEntry<TableId::AcroView, 4,
                        std::int32_t(const char* text, std::int32_t icon, const char* button1, const char* button2,
                                     const char* button3, HostBool beep)>;
}  // namespace acroview
