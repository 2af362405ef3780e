// AcroView table: views, notifications and the user interface.
#pragma once

#include "platform/hostapi/PDModel.h"

// Notification codes and the arguments their procedures take (followed by the client data).
constexpr std::int32_t kNotifyDocumentWillSave = 32;  // (DocHandle doc, void* clientData)
using DocumentWillSaveProc = void (*)(DocHandle doc, void* clientData);

namespace acroview {
// A modal alert with an icon code and up to three buttons (null for none); answers the number of
// the button pressed, 1 for the first.
using Alert = HostEntry<TableId::AcroView, 4,
                        std::int32_t(const char* text, std::int32_t icon, const char* button1,
                                     const char* button2, const char* button3, HostBool beep)>;
// Notifications: a registered procedure is called for every later notification of its code.
using RegisterNotification =
    HostEntry<TableId::AcroView, 41,
              void(std::int32_t code, ExtensionId extension, HostProc proc, void* clientData)>;
}  // namespace acroview
