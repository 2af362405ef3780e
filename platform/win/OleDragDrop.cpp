/*
 * Simulates an OLE drag with no real desktop. A per-thread counter stands in for OLE
 * initialisation. RunDragLoop takes the scripted target and answers its held-button requests while
 * the left button is down. It then chooses an effect, asks the drop requests only when an effect
 * was chosen, and records the drag.
 */
#include "platform/win/OleDragDrop.h"

#include <optional>
#include <utility>

#include "platform/win/DropTarget.h"
#include "platform/win/KeyState.h"

namespace {

// Being thread_local, initialising on one thread readies no other thread; UninitializeOle never
// takes it below zero.
thread_local int gOleInitializations = 0;

// A target that takes copies gets a copy, even when it would take a move as well.
std::uint32_t ChosenEffect(std::uint32_t effects) {
  // For example, effects 3 (copy and move) give copy.
  if ((effects & kDropEffectCopy) != 0) return kDropEffectCopy;
  if ((effects & kDropEffectMove) != 0) return kDropEffectMove;
  return kDropEffectNone;
}

// The button the user drags with: down for the drag, up again however it ends.
class HeldButton {
 public:
  HeldButton() { SetKeyDown(kKeyLeftButton, true); }
  ~HeldButton() { SetKeyDown(kKeyLeftButton, false); }
  HeldButton(const HeldButton&) = delete;
  HeldButton& operator=(const HeldButton&) = delete;
};

void Ask(DragDataObject& data, const DropScript& script, bool buttonHeld, DragRecord& record) {
  for (const DropRequest& request : script.requests) {
    // Each request belongs to one phase through its buttonHeld flag, and answers are appended in
    // script order, with the held phase first.
    if (request.buttonHeld == buttonHeld) record.answers.push_back(AskForData(data, request));
  }
}

}  // namespace

void InitializeOle() { ++gOleInitializations; }

void UninitializeOle() {
  if (gOleInitializations > 0) --gOleInitializations;
}

bool IsOleReady() { return gOleInitializations > 0; }

std::uint32_t RunDragLoop(DragDataObject& data, std::uint32_t allowedEffects) {
  if (!IsOleReady()) return kDropEffectNone;
  const std::optional<DropScript> script = TakeDropScript();
  if (!script) return kDropEffectNone;
  DragRecord record{data.Formats(), allowedEffects, kDropEffectNone, {}};
  {
    // The scope ends before the effect is chosen, so the button is up for the drop phase, and it
    // is released even if a request throws.
    const HeldButton button;
    Ask(data, *script, true, record);
  }
  // The effect comes from what the target accepts intersected with what is allowed. Accepts 2 with
  // allowed 3 gives move; accepts 1 with allowed 2 gives none, and then no drop requests are
  // asked.
  record.effect = ChosenEffect(script->acceptedEffects & allowedEffects);
  if (record.effect != kDropEffectNone) Ask(data, *script, false, record);
  // The effect is read out before the record is moved into the log.
  const std::uint32_t effect = record.effect;
  RecordDrag(std::move(record));
  return effect;
}
