// The automation's zone commands: "set", "setex", "extract" and "removeallzones".
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "filters/ZoneBitmap.h"
#include "model/ZoneKeys.h"
#include "platform/hostapi/AcquiredPage.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/FileError.h"
#include "platform/win/FinalLinks.h"
#include "platform/win/PathSplit.h"
#include "platform/win/StickyFolder.h"
#include "plugin/automation/AutomationCommands.h"
#include "plugin/extract/AutomationRequest.h"
#include "plugin/extract/ExtractZones.h"
#include "plugin/extract/OutputFile.h"
#include "plugin/zones/PercentRect.h"
#include "plugin/zones/StoredZones.h"
#include "plugin/zones/ZoneCreation.h"
#include "plugin/zones/ZoneTool.h"

namespace {

constexpr const char* kJpegRefusedText =
    "\nError: More than one zone selected or the current zone is not a graphic zone";

// Why the zone the command asks for could not be drawn as a graphic zone, its bitmap measured as
// the renderer measures it, through the view as it is now; empty when it could. A view without a
// page view is left to zone creation, which refuses it.
template <class Edge>
std::string BitmapProblem(AVDoc view, DocHandle doc, std::int32_t page, Edge left, Edge bottom,
                          Edge right, Edge top, std::int32_t resolution, std::int32_t colorDepth) {
  const PageViewHandle pageView = CallHost<acroview::ViewPageView>(view);
  if (pageView == nullptr) return "";
  const AcquiredPage hostPage(doc, page);
  FixedRect crop{};
  CallHost<pdmodel::PageCropBox>(hostPage.get(), &crop);
  const std::optional<ZoneBitmap> bitmap =
      MeasureZoneBitmap(pageView, hostPage.get(), PercentRectOnPage(crop, left, bottom, right, top),
                        ZoneDotsPerInch(RES_CUSTOM, resolution), ZoneBitsPerPixel(colorDepth));
  const std::string at = "the zone's bitmap at " + std::to_string(resolution) + " dpi";
  if (!bitmap || !bitmap->WithinLimit()) return at + " would pass 2 GB";
  if (!bitmap->OffsetsFit()) return at + " would lie more than 32767 pixels from the page's origin";
  return "";
}

template <class Edge>
Edge ReadEdge(std::string_view field) {
  if constexpr (std::is_same_v<Edge, float>) return ParseReal(field);
  else return ParseInteger(field);
}

// An edge as the command gave it: whole, or a decimal such as "51.5".
template <class Edge>
std::string EdgeText(Edge edge) {
  if constexpr (std::is_same_v<Edge, float>) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(edge));
    return text;
  } else {
    return std::to_string(edge);
  }
}

template <class Edge>
bool RunSetZone(CAutomationFields& fields) {
  const AVDoc view = CallHost<acroview::ActiveView>();
  const std::int32_t page = ParseInteger(fields.Field());
  const Edge left = ReadEdge<Edge>(fields.Field());
  const Edge bottom = ReadEdge<Edge>(fields.Field());
  const Edge right = ReadEdge<Edge>(fields.Field());
  const Edge top = ReadEdge<Edge>(fields.Field());
  const std::int32_t type = ParseInteger(fields.Field());
  const std::int32_t resolution = ParseInteger(fields.Field());
  const std::int32_t colorDepth = ParseInteger(fields.LastField());
  if (view == nullptr) return RefuseNoDocument();
  const DocHandle doc = CallHost<acroview::ViewDocument>(view);
  if (doc == nullptr) return RefuseNoDocument();
  const std::int32_t count = CallHost<pdmodel::PageCount>(doc);
  if (page < 0 || page >= count) return RefusePage(page, count);
  switch (CheckPercentRect(left, bottom, right, top)) {
    case PercentRectFault::kOutOfRange:
      return Refuse("the edges " + EdgeText(left) + " " + EdgeText(bottom) + " " + EdgeText(right) +
                    " " + EdgeText(top) + " are not all within 0 to 100 percent");
    case PercentRectFault::kLeftNotBelowRight:
      return Refuse("left " + EdgeText(left) + " is not below right " + EdgeText(right));
    case PercentRectFault::kBottomNotBelowTop:
      return Refuse("bottom " + EdgeText(bottom) + " is not below top " + EdgeText(top));
    case PercentRectFault::kNone: break;
  }
  // Only a graphic zone is ever drawn as a bitmap; other kinds are made whatever the resolution.
  if (type == AUTO_ZONE_GRAPHIC) {
    if (const std::string problem =
            BitmapProblem(view, doc, page, left, bottom, right, top, resolution, colorDepth);
        !problem.empty())
      return Refuse(problem);
  }
  gAutomationCustomRes = resolution;
  gAutomationColorDepth = colorDepth;
  CallHost<acroview::SetActiveTool>(&gZoneTool, HostBool{1});
  bool made;
  if constexpr (std::is_same_v<Edge, float>) {
    made = CreateZoneAtPercentRectF(view, page, left, bottom, right, top, type);
  } else {
    made = CreateZoneAtPercentRect(view, page, left, bottom, right, top, type);
  }
  return made || Refuse("the zone could not be made");
}

// The log beside the output, opened to append without waiting; -1, with errno saying why, unless
// it is a regular file reached without a final symbolic link, or a device or FIFO (written in
// place, as other outputs are), so the line never lands in what a link points at. Its folders are
// walked as every output's are (FindFinalName), and another user's FIFO or file in a sticky
// world-writable folder is refused (EACCES) as every output refuses it, before and after the open.
// A FIFO that no process reads is refused (ENXIO) rather than waited on.
int OpenLog(const std::string& path) {
  const std::optional<FolderEntry> found = FindFinalName(path);
  if (!found) return -1;
  const int folder = found->folder.Get();
  struct stat info {};
  if (fstatat(folder, found->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
      IsProtectedFromWriting(folder, info)) {
    errno = EACCES;
    return -1;
  }
  const int fd = openat(folder, found->name.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  int error = 0;
  if (fstat(fd, &info) != 0) error = errno;
  else if (!S_ISREG(info.st_mode) && !S_ISCHR(info.st_mode) && !S_ISFIFO(info.st_mode))
    error = ENXIO;
  else if (IsProtectedFromWriting(folder, info)) error = EACCES;
  if (error == 0) return fd;
  close(fd);
  errno = error;
  return -1;
}

// Appends the refused request's line to the log beside the output: the output's folder (made when
// missing, one level), its name and ".log". Answers 0, or why the log was not written (an errno
// value or one of FileError.h's). A reader that takes nothing holds it only as long as an output.
int LogJpegRefused(const std::string& output) {
  MakeFolderOf(output);
  const int log = OpenLog(ReplaceExtension(output, "log"));
  if (log < 0) return errno;
  // The log is a text file of the platform: its lines end in CR LF.
  std::string line;
  for (const char* c = kJpegRefusedText; *c != '\0'; ++c) {
    if (*c == '\n') line += '\r';
    line += *c;
  }
  const int error = WriteAll(log, line.data(), line.size());
  if (close(log) != 0 && error == 0) return errno;
  return error;
}

}  // namespace

bool RunSet(CAutomationFields& fields) { return RunSetZone<std::int32_t>(fields); }
bool RunSetEx(CAutomationFields& fields) { return RunSetZone<float>(fields); }

bool RunExtract(CAutomationFields& fields) {
  const AVDoc view = CallHost<acroview::ActiveView>();
  const std::int32_t format = ParseInteger(fields.Field());
  const std::string path(fields.LastField());
  if (path.size() >= kPathBufferSize) return RefuseLongPath();
  // Checked before a bitmap's or JPEG's extension is put in: such a path would give the output
  // only an extension for a name, a hidden file, or "." or ".." and the extension.
  if (NamesNoFile(path)) return Refuse("the output path names no file");
  gAutomationFormat = format;
  gAutomationStatus = kAutomationDone;
  gAutomationOutputError = 0;
  std::memcpy(gAutomationPath, path.c_str(), path.size() + 1);
  ExtractZones(kCommandAutomationExtract);
  const int logError = gAutomationStatus == kAutomationJpegRefused ? LogJpegRefused(path) : 0;
  if (view == nullptr) return RefuseNoDocument();
  if (format < AUTOMATION_TEXT || format > AUTOMATION_JPEG)
    return Refuse("the format " + std::to_string(format) + " is not 0, 1 or 2");
  switch (gAutomationStatus) {
    case kAutomationDone: return true;
    case kAutomationJpegRefused:
      if (logError == 0) return Refuse("a JPEG is made of exactly one graphic zone");
      return Refuse("a JPEG is made of exactly one graphic zone, and " +
                    ReplaceExtension(path, "log") + " was not written: " + FileErrorText(logError));
    case kAutomationNoZones: return Refuse("the document has no zones");
    default:
      if (gAutomationOutputError == 0) return Refuse(path + " was not written");
      return Refuse(path + " was not written: " + FileErrorText(gAutomationOutputError));
  }
}

bool RunRemoveAllZones(CAutomationFields&) {
  if (CallHost<acroview::ActiveView>() == nullptr) return RefuseNoDocument();
  RemoveAllZones();
  return true;
}
