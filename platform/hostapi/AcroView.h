// AcroView table: views, notifications and the user interface.
#pragma once

#include "platform/hostapi/PDModel.h"

// Notification codes and the arguments their procedures take (followed by the client data).
constexpr std::int32_t kNotifyDocumentWillSave = 32;  // (DocHandle doc, void* clientData)
using DocumentWillSaveProc = void (*)(DocHandle doc, void* clientData);

namespace acroview {
// Notifications: a registered procedure is called for every later notification of its code.
using RegisterNotification =
    HostEntry<TableId::AcroView, 41,
              void(std::int32_t code, ExtensionId extension, HostProc proc, void* clientData)>;
}  // namespace acroview
