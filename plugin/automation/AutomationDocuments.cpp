// The automation's document commands: "openpdf", "closepdf" and "closeallpdfs".
#include <algorithm>
#include <string>
#include <vector>

#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/hostapi/OpenFailure.h"
#include "platform/win/Clock.h"
#include "plugin/automation/AutomationCommands.h"
#include "plugin/base/DocManager.h"
#include "plugin/base/PlugInGlobals.h"
#include "plugin/zones/StoredZones.h"

namespace {

// One entry per reference the service took with "openpdf"; only those are given back on a close, so
// a document the user opened is never closed under the user.
std::vector<DocHandle> gOpenedDocuments;

// Closes the view, then gives back every reference the service holds on its document.
void CloseViewAndDocument(AVDoc view) {
  const DocHandle doc = CallHost<acroview::ViewDocument>(view);
  CallHost<acroview::CloseView>(view, HostBool{1});
  const auto count = std::erase(gOpenedDocuments, doc);
  for (std::size_t i = 0; i < count; ++i) CallHost<pdmodel::CloseDocument>(doc);
}

// Saves the view's document; false when some of its zones could not be written, so the caller keeps
// the view open rather than lose them. The zones' message box or the host tells why.
bool SaveBeforeClose(AVDoc view) {
  const unsigned failures = gZoneSaveFailures;
  const auto error = RunGuarded([&] { CallHost<acroview::SaveViewDocument>(view); });
  if (error || gZoneSaveFailures != failures)
    return Refuse("the document was not saved, so it stays open");
  return true;
}

}  // namespace

void ForgetOpenedDocuments() { gOpenedDocuments.clear(); }

bool RunOpenPdf(CAutomationFields& fields) {
  const std::string path(fields.LastField());
  if (path.size() >= kPathBufferSize) return RefuseLongPath();
  const FileSystemHandle fileSystem = CallHost<acrosupport::DefaultFileSystem>(0, 0);
  const PathHandle file = CallHost<acrosupport::PathFromText>(path.c_str(), fileSystem);
  DocHandle doc = nullptr;
  if (const auto error =
          RunGuarded([&] { doc = CallHost<pdmodel::OpenDocument>(file, fileSystem); })) {
    return Refuse(path + ": " + OpenFailureReason(path, *error));
  }
  gOpenedDocuments.push_back(doc);
  AVDoc view = nullptr;
  const auto error = RunGuarded([&] { view = CallHost<acroview::OpenView>(doc, 0); });
  if (error) {
    gOpenedDocuments.pop_back();
    CallHost<pdmodel::CloseDocument>(doc);
    HostRaise(*error);
  }
  SleepMilliseconds(kOpenCloseWait);
  return view != nullptr || Refuse(path + ": no view of it opened");
}

bool RunClosePdf(CAutomationFields& fields) {
  const AVDoc view = CallHost<acroview::ActiveView>();
  const std::string_view save = fields.LastField();
  if (view != nullptr) {
    if (save == "1" && !SaveBeforeClose(view)) return false;
    CloseViewAndDocument(view);
  }
  SleepMilliseconds(kOpenCloseWait);
  return true;
}

bool RunCloseAllPdfs(CAutomationFields& fields) {
  AVDoc view = CallHost<acroview::ActiveView>();
  if (view == nullptr) return true;
  const std::string_view save = fields.LastField();
  // A view that will not close must not hold the loop: at most as many rounds as views open now.
  const int views = gDocList != nullptr ? gDocList->ArrayLength() : 0;
  for (int round = 0; view != nullptr && round < std::max(views, 1); ++round) {
    if (save == "1") {
      if (!SaveBeforeClose(view)) return false;
      SleepMilliseconds(kCloseAllWait);
    }
    CloseViewAndDocument(view);
    view = CallHost<acroview::ActiveView>();
    SleepMilliseconds(kCloseAllWait);
  }
  return true;
}
