#include "platform/host/draw/DrawingChild.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>

namespace {

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's shadow memory cannot live under RLIMIT_AS: its own limits hold the child.
bool HoldToBudget(std::size_t) { return true; }
#else
// The bytes of address space the process holds now; 0 when unknown.
std::size_t AddressSpace() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  unsigned long pages = 0;
  const bool read = std::fscanf(statm, "%lu", &pages) == 1;
  std::fclose(statm);
  return read ? pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// False when the ceiling could not be set: the child must not draw unbounded.
bool HoldToBudget(std::size_t budget) {
  const std::size_t size = AddressSpace();
  rlimit limit{};
  if (size == 0 || getrlimit(RLIMIT_AS, &limit) != 0) return false;
  const rlim_t ceiling = size + std::min(budget, SIZE_MAX - size);
  limit.rlim_cur = std::min(ceiling, limit.rlim_max);
  return setrlimit(RLIMIT_AS, &limit) == 0;
}
#endif

// Renders the page's contents over white into pixels, RGB rows covering box; false when the
// engine failed.
bool Render(fz_context* ctx, pdf_document* doc, const DrawingRequest& request,
            unsigned char* pixels) {
  const float* m = request.matrix;
  const fz_matrix matrix = fz_make_matrix(m[0], m[1], m[2], m[3], m[4], m[5]);
  const fz_irect box =
      fz_make_irect(request.box[0], request.box[1], request.box[2], request.box[3]);
  fz_pixmap* volatile pixmap = nullptr;
  pdf_page* volatile page = nullptr;
  fz_device* volatile device = nullptr;
  volatile bool drawn = false;
  fz_try(ctx) {
    page = pdf_load_page(ctx, doc, request.page);
    fz_matrix pageMatrix;
    pdf_page_transform(ctx, page, nullptr, &pageMatrix);
    pixmap = fz_new_pixmap_with_bbox_and_data(ctx, fz_device_rgb(ctx), box, nullptr, 0, pixels);
    fz_clear_pixmap_with_value(ctx, pixmap, 255);
    device = fz_new_draw_device(ctx, fz_identity, pixmap);
    // The engine puts its own page transform first; undoing it leaves page space to the matrix.
    pdf_run_page_contents(ctx, page, device, fz_concat(fz_invert_matrix(pageMatrix), matrix),
                          nullptr);
    fz_close_device(ctx, device);
    drawn = true;
  }
  fz_always(ctx) {
    fz_drop_device(ctx, device);
    fz_drop_pixmap(ctx, pixmap);
    fz_drop_page(ctx, reinterpret_cast<fz_page*>(page));
  }
  fz_catch(ctx) {}
  return drawn;
}

DrawingEnd Draw(fz_context* ctx, pdf_document* doc, EngineMemory& memory, CMemoryWatch& watch,
                const DrawingRequest& request, unsigned char* pixels) {
  watch.Forget();
  gEngineBudget = request.engineBudget;
  // The engine's own requests are refused before any system allocation, which holds them where
  // the child's ceiling cannot (under the address sanitizer).
  const EngineBudget budget(memory);
  const bool drawn = Render(ctx, doc, request, pixels);
  fz_flush_warnings(ctx);
  watch.Warnings().End();
  if (budget.RanOut() || watch.RanOut()) return DrawingEnd::kOutOfMemory;
  return drawn ? DrawingEnd::kDrawn : DrawingEnd::kFailed;
}

[[noreturn]] void RunChild(pid_t parent, fz_context* ctx, pdf_document* doc, EngineMemory& memory,
                           CMemoryWatch& watch, const DrawingRequest& request) {
  // A program killed outright takes its drawing with it; the check covers a parent gone before.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(1);
  close(kDrawingChannelFd);  // the host hears the program's end, not its child's
  void* mapped = shmat(request.pixels, nullptr, 0);
  if (mapped == reinterpret_cast<void*>(-1) || !HoldToBudget(request.budget)) _exit(1);
  DrawingEnd end = DrawingEnd::kFailed;
  try {
    end = Draw(ctx, doc, memory, watch, request, static_cast<unsigned char*>(mapped));
  } catch (const std::bad_alloc&) {
    end = DrawingEnd::kOutOfMemory;
  } catch (...) {
  }
  // _exit: the program's exit handlers are not the child's to run.
  _exit(10 + static_cast<int>(end));
}

}  // namespace

DrawingEnd DrawInChild(fz_context* ctx, pdf_document* doc, EngineMemory& memory,
                       CMemoryWatch& watch, const DrawingRequest& request) {
  std::fflush(stderr);  // what the program printed is not the child's to print again
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) return DrawingEnd::kFailed;
  if (pid == 0) RunChild(parent, ctx, doc, memory, watch, request);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return DrawingEnd::kFailed;
  }
  if (!WIFEXITED(status)) return DrawingEnd::kFailed;
  switch (WEXITSTATUS(status) - 10) {
    case static_cast<int>(DrawingEnd::kDrawn): return DrawingEnd::kDrawn;
    case static_cast<int>(DrawingEnd::kOutOfMemory): return DrawingEnd::kOutOfMemory;
    default: return DrawingEnd::kFailed;
  }
}
