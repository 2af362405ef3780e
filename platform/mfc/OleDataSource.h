// The class library's OLE data source: the data object of a drag whose formats are offered for
// delayed rendering, as global memory of the content aspect, and rendered by OnRenderGlobalData
// only when a drop target asks for one of them, inside the drag loop.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/OleDragDrop.h"

class COleDataSource : public DragDataObject {
 public:
  COleDataSource() = default;
  COleDataSource(const COleDataSource&) = delete;
  COleDataSource& operator=(const COleDataSource&) = delete;

  // Offers the format; offering it again changes nothing.
  void DelayRenderData(unsigned format);
  // Runs the drag loop over this source and answers the effect of the drop.
  std::uint32_t DoDragDrop(std::uint32_t allowedEffects) {
    return RunDragLoop(*this, allowedEffects);
  }

  std::vector<FormatEtc> Formats() const override { return offered_; }
  // A request for a format not offered, or of another aspect or medium, renders nothing.
  bool GetData(const FormatEtc& request, GlobalHandle* block) override;

 protected:
  // *block 0: answer a new block, which the target then owns; otherwise the target's own block, to
  // be filled. The default renders nothing.
  virtual bool OnRenderGlobalData(const FormatEtc& /*request*/, GlobalHandle* /*block*/) {
    return false;
  }

 private:
  std::vector<FormatEtc> offered_;
};
