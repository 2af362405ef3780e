#include "platform/mfc/OleDataSource.h"

#include <algorithm>

namespace {

// Keeps a set of offered formats and renders only on requests that match one of them. Requests
// must agree on format, aspect and medium.
bool SameFormat(const FormatEtc& a, const FormatEtc& b) {
  return a.format == b.format && a.aspect == b.aspect && a.medium == b.medium;
}

}  // namespace

void COleDataSource::DelayRenderData(unsigned format) {
  // Only the format is given; the rest of the fields take their defaults.
  const FormatEtc offer{format};
  if (std::none_of(offered_.begin(), offered_.end(),
                   [&](const FormatEtc& f) { return SameFormat(f, offer); }))
    offered_.push_back(offer);
}

bool COleDataSource::GetData(const FormatEtc& request, GlobalHandle* block) {
  const bool offered = std::any_of(offered_.begin(), offered_.end(),
                                   [&](const FormatEtc& f) { return SameFormat(f, request); });
  // Short-circuits, so OnRenderGlobalData is never called for an unoffered request.
  return offered && OnRenderGlobalData(request, block);
}
