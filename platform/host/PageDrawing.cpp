// PDModel 151: drawing a page's contents into a device context through the engine's renderer.
#include "platform/host/PageDrawing.h"

#include <mupdf/pdf.h>

#include <sys/shm.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/host/DocumentChanges.h"
#include "platform/host/DrawingProgram.h"
#include "platform/host/EngineMemory.h"
#include "platform/host/FixedMath.h"
#include "platform/host/Host.h"
#include "platform/host/StopFlag.h"
#include "platform/win/Clock.h"
#include "platform/win/ScreenDC.h"

namespace {

fz_matrix ToEngine(const FixedMatrix& m) {
  const auto f = [](Fixed v) { return static_cast<float>(v / 65536.0); };
  return fz_make_matrix(f(m.a), f(m.b), f(m.c), f(m.d), f(m.h), f(m.v));
}

// The device pixels the area covers, cut to the bitmap.
fz_irect DeviceArea(const FixedMatrix& matrix, const FixedRect* area, int width, int height) {
  fz_irect box = fz_make_irect(0, 0, width, height);
  if (area == nullptr) return box;
  const FixedRect device = TransformFixedRect(matrix, *area);
  const auto px = [](Fixed v) { return v / 65536.0; };
  const fz_irect covered = fz_make_irect(static_cast<int>(std::floor(px(device.left))),
                                         static_cast<int>(std::floor(px(device.bottom))),
                                         static_cast<int>(std::ceil(px(device.right))),
                                         static_cast<int>(std::ceil(px(device.top))));
  return fz_intersect_irect(box, covered);
}

// The memory the drawing program leaves the pixels in, a segment of the user's alone, marked for
// removal as soon as the host maps it: nothing of it outlives the drawing. Data() is null when it
// could not be made or mapped.
class CPixelMemory {
 public:
  explicit CPixelMemory(std::size_t bytes)
      : id_(shmget(IPC_PRIVATE, std::max<std::size_t>(bytes, 1), IPC_CREAT | 0600)) {
    if (id_ < 0) return;
    void* mapped = shmat(id_, nullptr, SHM_RDONLY);
    shmctl(id_, IPC_RMID, nullptr);
    if (mapped != reinterpret_cast<void*>(-1)) data_ = static_cast<const unsigned char*>(mapped);
  }
  ~CPixelMemory() {
    if (data_ != nullptr) shmdt(data_);
  }
  CPixelMemory(const CPixelMemory&) = delete;
  CPixelMemory& operator=(const CPixelMemory&) = delete;

  int Segment() const { return id_; }
  const unsigned char* Data() const { return data_; }

 private:
  int id_;
  const unsigned char* data_ = nullptr;
};

// A drawing that did not end well: the user hears why, unless the host was stopped.
[[noreturn]] void Refuse(std::int32_t index, DrawingEnd end) {
  const char* why = end == DrawingEnd::kOutOfMemory ? "out of memory"
                    : end == DrawingEnd::kTooLong   ? "the drawing took too long"
                    : end == DrawingEnd::kFailed    ? "the drawing failed"
                                                    : nullptr;
  if (why != nullptr) std::fprintf(stderr, "page %d: %s\n", index + 1, why);
  Host::Raise(end == DrawingEnd::kOutOfMemory ? kErrNoMemory
              : end == DrawingEnd::kTooLong   ? kErrReadingTooLong
              : end == DrawingEnd::kStopped   ? kErrReadingStopped
                                              : kErrDrawingFailed);
}

void DrawPageContentsEntry(PageHandle page, void* /*window*/, DeviceContext dc, void* /*reserved*/,
                           const FixedMatrix* matrix, const FixedRect* updateArea,
                           std::int32_t /*flags*/, void* /*cancel*/) {
  auto [doc, found] = Host::Current().Documents().FindPage(page);
  if (matrix == nullptr) Host::Raise(kErrBadArgument);
  DrawPageContents(*doc, found->index, dc, *matrix, updateArea);
}

}  // namespace

void DrawPageContents(HostDocument& doc, std::int32_t index, DeviceContext dc,
                      const FixedMatrix& matrix, const FixedRect* area) {
  int width = 0, height = 0;
  if (!GetBitmapDimensions(SelectedBitmap(dc), &width, &height)) Host::Raise(kErrBadArgument);
  const fz_irect box = DeviceArea(matrix, area, width, height);
  if (fz_is_empty_irect(box)) return;
  const fz_matrix m = ToEngine(matrix);
  // The program's engine, its reading of the document and the drawing together, has a budget of
  // its own: the host's reading of a repaired file may hold most of the document's.
  DrawingRequest request{
      -1, index,        {m.a, m.b, m.c, m.d, m.e, m.f}, {box.x0, box.y0, box.x1, box.y1},
      0,  gEngineBudget};
  const CPixelMemory pixels(PixelBytes(request));
  if (pixels.Data() == nullptr) Host::Raise(kErrNoMemory);
  request.pixels = pixels.Segment();
  const std::uint64_t deadline =
      WallMilliseconds() +
      static_cast<std::uint64_t>(Host::Current().Engine().RenderBudget().count());
  DocumentChanges changes;
  DrawingEnd end = doc.Changes().Pending(doc, deadline, changes);
  if (end == DrawingEnd::kDrawn) end = doc.Drawing().Draw(changes, request, deadline);
  if (end != DrawingEnd::kDrawn) Refuse(index, end);
  if (!CopyPixelRows(pixels.Data(), box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0, dc)) {
    Refuse(index, DrawingEnd::kStopped);
  }
}

bool CopyPixelRows(const unsigned char* rgb, int x, int y, int width, int height,
                   DeviceContext dc) {
  const std::size_t stride = 3 * static_cast<std::size_t>(width);
  for (int row = 0; row < height; ++row) {
    if (HostStopRequested()) return false;
    SetPixelRow(dc, x, y + row, rgb + row * stride, width);
  }
  return true;
}

void ServePageDrawingEntries(ServedTable& table) {
  table.Serve<pdmodel::DrawPageContents>(&DrawPageContentsEntry);
}
