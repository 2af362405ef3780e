#include "platform/win/DropTarget.h"

#include <utility>

namespace {

std::optional<DropScript> gScript;
std::vector<DragRecord> gRecords;

}  // namespace

void ScriptDropTarget(DropScript script) { gScript = std::move(script); }

bool DropTargetWaiting() { return gScript.has_value(); }

std::optional<DropScript> TakeDropScript() { return std::exchange(gScript, std::nullopt); }

// A block the target got is its own, freed when it has read it; on a refusal only the block it
// supplied is still its own.
DropAnswer AskForData(DragDataObject& data, const DropRequest& request) {
  DropAnswer answer{request, false, {}};
  GlobalHandle block = 0;
  if (request.ownBlock != 0) {
    block = AllocateGlobalBlock(kGlobalFixed | kGlobalZeroInit, request.ownBlock);
    if (block == 0) return answer;
  }
  const GlobalHandle own = block;
  answer.answered = data.GetData(FormatEtc{request.format}, &block) && IsGlobalBlock(block);
  if (!answer.answered) {
    if (own != 0) FreeGlobalBlock(own);
    return answer;
  }
  const char* bytes = static_cast<const char*>(LockGlobalBlock(block));
  answer.bytes.assign(bytes, GlobalBlockSize(block));
  UnlockGlobalBlock(block);
  FreeGlobalBlock(block);
  return answer;
}

void RecordDrag(DragRecord record) { gRecords.push_back(std::move(record)); }

std::vector<DragRecord> TakeDragRecords() { return std::exchange(gRecords, {}); }

void ResetDropTarget() {
  gScript.reset();
  gRecords.clear();
}
