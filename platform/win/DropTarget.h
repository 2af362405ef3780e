// The scripted drop target: stands in for the program under the mouse during a drag. Tests and
// vesk-host's "drop" command script it before the drag; the drag loop plays the script once. It
// asks for formats while the button is still held over it and after the drop, either for a new
// block or into a zero-filled block of its own, and records what it got.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/OleDragDrop.h"

struct DropRequest {
  unsigned format = 0;
  bool buttonHeld = false;   // asked while the button is down, before the drop
  std::size_t ownBlock = 0;  // not 0: asked into the target's own block of this many bytes
};

struct DropScript {
  std::uint32_t acceptedEffects = kDropEffectCopy;
  std::vector<DropRequest> requests;  // those held asked first, in order, then the others
};

struct DropAnswer {
  DropRequest request;
  bool answered = false;
  std::string bytes;  // the whole block the target got
};

// What one drag showed the target and what it got.
struct DragRecord {
  std::vector<FormatEtc> offered;
  std::uint32_t allowedEffects = kDropEffectNone;
  std::uint32_t effect = kDropEffectNone;
  std::vector<DropAnswer> answers;
};

// Replaces any script not yet played.
void ScriptDropTarget(DropScript script);
bool DropTargetWaiting();
// The script for the drag starting now; nothing when none is waiting.
std::optional<DropScript> TakeDropScript();
// Asks the data for the request as the target would, freeing every block it got or gave.
DropAnswer AskForData(DragDataObject& data, const DropRequest& request);

void RecordDrag(DragRecord record);
// The records of the drags since the last take, oldest first.
std::vector<DragRecord> TakeDragRecords();
void ResetDropTarget();
