// OLE's drag and drop: its initialisation on a thread, the data object a drag carries and the drag
// loop. Headless: the program under the mouse is the scripted drop target (DropTarget.h); the loop
// holds the left button down while the target looks at the data, lets it go for the drop and hands
// the target the data it asks for, synchronously, on the dragging thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/GlobalMemory.h"

constexpr std::uint32_t kDropEffectNone = 0;
constexpr std::uint32_t kDropEffectCopy = 1;
constexpr std::uint32_t kDropEffectMove = 2;

constexpr unsigned kAspectContent = 1;  // the content, as opposed to a thumbnail or an icon
constexpr unsigned kMediumGlobal = 1;   // global memory

// A format of the data, with the aspect and the medium it comes in.
struct FormatEtc {
  unsigned format = 0;
  unsigned aspect = kAspectContent;
  unsigned medium = kMediumGlobal;
};

// The data of a drag as a drop target reaches it.
class DragDataObject {
 public:
  virtual ~DragDataObject() = default;
  // The formats offered, in order.
  virtual std::vector<FormatEtc> Formats() const = 0;
  // With *block 0 the object makes a new block, which the caller then owns; otherwise it fills the
  // caller's block (and may resize it, answering the handle in *block). False when the format is
  // not offered or could not be rendered.
  virtual bool GetData(const FormatEtc& request, GlobalHandle* block) = 0;
};

// Counted per thread, as the platform counts them; the first call initialises.
void InitializeOle();
void UninitializeOle();
bool IsOleReady();

// Runs a drag of the data with the allowed effects and answers the effect of the drop: none when
// OLE is not initialised on this thread, no target is under the mouse (none scripted), or the
// target takes none of the allowed effects. The left button is up again when it returns.
std::uint32_t RunDragLoop(DragDataObject& data, std::uint32_t allowedEffects);
