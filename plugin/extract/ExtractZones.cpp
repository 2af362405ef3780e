#include "plugin/extract/ExtractZones.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "filters/OutputStream.h"
#include "model/Items.h"
#include "model/PageReading.h"
#include "model/Phrase.h"
#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/mfc/Dialog.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/CodePage.h"
#include "platform/win/DebugOutput.h"
#include "platform/win/FileError.h"
#include "platform/win/PathSplit.h"
#include "platform/win/StopRequest.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/Messages.h"
#include "plugin/extract/AutomationRequest.h"
#include "plugin/extract/ClipboardOutput.h"
#include "plugin/extract/ExtractAllChoice.h"
#include "plugin/extract/JpegOutput.h"
#include "plugin/extract/OutputFile.h"
#include "plugin/extract/OutputFormats.h"
#include "plugin/extract/ZoneOutput.h"
#include "plugin/zones/ZoneArray.h"
#include "plugin/zones/ZoneSelection.h"
#include "ui/ExtractAllDlg.h"
#include "ui/ProgressDlg.h"

namespace {

constexpr unsigned kAnalyzingCaption = 32885;
constexpr unsigned kGeneratingCaption = 32886;

// Codes raised inside the run, and the messages they end in.
constexpr ErrorCode kErrZoneContents = 1;
constexpr ErrorCode kErrClipboard = 2;
constexpr ErrorCode kErrOutputFile = 3;

// The document's file name without folder and extension; empty for a document that has no file.
std::string DefaultFileName(DocHandle doc) {
  std::string name;
  RunGuarded([&] {
    const PathHandle file = CallHost<pdmodel::DocumentFile>(doc);
    char* text = CallHost<acrosupport::PathToText>(file);
    if (text == nullptr) return;
    name = SplitPath(text).name;
    CallHost<acrosupport::ReleasePathText>(CallHost<acrosupport::DefaultFileSystem>(0, 0), text);
  });
  return name;
}

std::string LoadCaption(unsigned id) {
  char text[256] = "";
  LoadResourceString(DialogResources(), id, text, sizeof text);
  return text;
}

// Moves copies of the later zone's phrases below the zone's own, which the layout then reads as one
// text. A side without phrases gives no offset to measure, so the copies keep their place.
void AbsorbPhrases(CItemList& into, const CItemList& from) {
  if (from.IsEmpty()) return;
  float shift = 0;
  if (!into.IsEmpty()) {
    const auto* last = static_cast<const CLayoutElement*>(into.GetAt(into.GetTailPosition()));
    const auto* first = static_cast<const CLayoutElement*>(from.GetAt(from.GetHeadPosition()));
    shift = last->Box.bottom - first->Box.top;
  }
  for (const CPhrase* phrase : Items<const CPhrase>(from)) {
    auto* copy = new CPhrase(*phrase);
    copy->Box.top += shift;
    copy->Box.bottom += shift;
    into.AddTail(copy);
  }
}

// One extraction: what it holds is released when it ends, however it ends.
class CExtractionRun {
 public:
  // *failure takes why the output file was not written, which outlives the run.
  CExtractionRun(std::int32_t command, std::string* failure)
      : command_(command), failure_(failure) {}

  // Steps of the run that may raise; answers whether output was made.
  bool Run();

 private:
  bool ShowsProgress() const {
    return command_ == kCommandExtractAll || command_ == kCommandAutomationExtract;
  }
  bool TakeView();
  bool SameViewAfterDialog();
  bool GatherZones();
  bool CollectZone(int i, std::vector<bool>& absorbed);
  void QueryZones();
  bool ChooseFile();
  bool CreateStreams();
  bool Cancelled();
  bool AnalyseZones();
  void WriteSettled(int keep);
  bool WriteItems();
  bool WritesJpeg() const;
  void SpillToFile();
  void WriteFile();
  void PutOnClipboard() const;

  std::int32_t command_;
  std::string* failure_;
  AVDoc view_ = nullptr;
  PageViewHandle pageView_ = nullptr;
  DocHandle doc_ = nullptr;
  ZoneArray zones_;
  bool toFile_ = false;
  std::string path_;
  int slot_ = OUT_NONE;
  COutputStreams streams_;
  std::unique_ptr<CAtomicFile> file_;  // a long text's bytes on their way to path_
  CodePage codePage_ = 0;
  COwningItemList output_;  // the entries not yet written
  int written_ = 0;
  std::unique_ptr<CProgressDlg> progress_;
};

bool CExtractionRun::Run() {
  if (!TakeView()) return false;
  if ((CallHost<pdmodel::Permissions>(doc_) & kPermCopy) == 0) {
    ShowMessage(kSeverityInformation, kMsgSecurity, gAppInfo.productName);
    return false;
  }
  if (!GatherZones()) return false;
  toFile_ = command_ == kCommandSaveZones ||
            (command_ != kCommandCopyZones && gExtractToFile != kExtractToClipboard);
  if (toFile_ ? !ChooseFile() : !CreateStreams()) return false;
  if (toFile_) SpillToFile();
  CallHost<acroview::SetCursor>(CallHost<acroview::StandardCursor>(kCursorWait));
  if (!AnalyseZones()) return false;
  if (!WriteItems()) return false;
  if (toFile_) {
    WriteFile();
  } else {
    PutOnClipboard();
  }
  return true;
}

bool CExtractionRun::TakeView() {
  view_ = CallHost<acroview::ActiveView>();
  if (view_ == nullptr) return false;
  pageView_ = CallHost<acroview::ViewPageView>(view_);
  doc_ = CallHost<acroview::ViewDocument>(view_);
  return pageView_ != nullptr && doc_ != nullptr;
}

// The user may close the document while a dialog is open.
bool CExtractionRun::SameViewAfterDialog() {
  const AVDoc view = view_;
  const DocHandle doc = doc_;
  return TakeView() && view_ == view && doc_ == doc;
}

bool CExtractionRun::GatherZones() {
  if (command_ == kCommandAutomationExtract) {
    gExtractFromPage = 0;
    gExtractToPage = CallHost<pdmodel::PageCount>(doc_) - 1;
    if (gExtractToPage < 0) return false;
  } else if (command_ == kCommandExtractAll) {
    const std::int32_t current = CallHost<acroview::PageViewPageNumber>(pageView_);
    if (!RunExtractAllDialog(CallHost<pdmodel::PageCount>(doc_), current) || !SameViewAfterDialog())
      return false;
  }
  QueryZones();
  if (zones_.Count() == 0) {
    if (command_ == kCommandExtractAll) ShowMessage(kSeverityInformation, kMsgNoZonesInRange);
    if (command_ == kCommandAutomationExtract) gAutomationStatus = kAutomationNoZones;
    return false;
  }
  if (command_ == kCommandAutomationExtract && gAutomationFormat == AUTOMATION_JPEG &&
      !(zones_.Count() == 1 && zones_.CommonType() == ZONE_GRAPHIC)) {
    gAutomationStatus = kAutomationJpegRefused;
    return false;
  }
  return true;
}

void CExtractionRun::QueryZones() {
  std::int32_t count = 0;
  CZoneAnnot** zones = command_ == kCommandCopyZones || command_ == kCommandSaveZones
                           ? GetSelectedZones(view_, &count)
                           : GetZonesInPageRange(view_, gExtractFromPage, gExtractToPage, &count);
  zones_.Take(zones, count);
}

// The zones are borrowed from the document, which the user may close, or whose zones the user may
// delete, while the save dialog is open: they are let go before it runs and gathered again after.
bool CExtractionRun::ChooseFile() {
  const int count = zones_.Count();
  const int type = zones_.CommonType();
  const std::string name =
      command_ == kCommandAutomationExtract ? std::string() : DefaultFileName(doc_);
  zones_.Release();
  if (!ChooseOutputFile(name, count, type, &slot_, &path_, command_) || !SameViewAfterDialog())
    return false;
  QueryZones();
  if (zones_.Count() == 0) return false;
  streams_.Open(slot_);
  return true;
}

// The clipboard takes every text format, or the bitmap of one graphic zone.
bool CExtractionRun::CreateStreams() {
  const bool oneGraphic = zones_.Count() == 1 && zones_.CommonType() == ZONE_GRAPHIC;
  bool any = false;
  for (int slot = 0; slot < kOutputSlotCount; ++slot) {
    if ((slot == OUT_BITMAP) != oneGraphic || !IsSlotOffered(slot)) continue;
    streams_.Open(slot);
    any = true;
  }
  return any;
}

// Every message waiting for the progress window goes through it; Cancel (or Escape) closes it.
bool CExtractionRun::Cancelled() {
  return progress_ != nullptr && progress_->Handle() != 0 && progress_->CheckCancel();
}

bool CExtractionRun::AnalyseZones() {
  if (ShowsProgress()) {
    progress_ = std::make_unique<CProgressDlg>();
    progress_->StartTask(LoadCaption(kAnalyzingCaption), zones_.Count());
  }
  codePage_ = AnsiCodePage();
  if (streams_.WritesAsBuilt()) streams_.WriteHead(output_);
  std::vector<bool> absorbed(zones_.Count(), false);
  bool failed = false;
  for (int i = 0; i < zones_.Count(); ++i) {
    if (absorbed[i]) continue;
    if (progress_ != nullptr) progress_->SetProgress(i, true);
    ContentScope content(zones_[i]);
    if (!CollectZone(i, absorbed)) return false;  // the zone showed why; no partial output
    // The last entry before the previous separator may take this zone's first paragraph.
    ItemPosition joinFrom = output_.GetTailPosition();
    if (joinFrom != nullptr) output_.GetPrev(joinFrom);
    if (BuildZoneContent(zones_[i], output_) == 0) failed = true;
    output_.AddTail(nullptr);
    JoinAcrossZones(output_, joinFrom);
    if (streams_.WritesAsBuilt()) WriteSettled(2);
    if (Cancelled()) return false;
  }
  progress_.reset();
  if (failed) HostRaise(kErrZoneContents);
  if (streams_.WritesAsBuilt()) WriteSettled(0);
  return true;
}

// Writes and lets go of all but the last keep entries. Only the zone's last item can still take the
// next zone's first paragraph, so keeping it and its separator holds back nothing a join needs.
void CExtractionRun::WriteSettled(int keep) {
  while (output_.GetCount() > keep) {
    const std::unique_ptr<const CContentElement> item(
        static_cast<CContentElement*>(output_.RemoveHead()));
    streams_.WriteItem(codePage_, item.get());
    ++written_;
  }
}

// Collects zone i; a continuous zone also takes the phrases of the next continuous zone after it.
bool CExtractionRun::CollectZone(int i, std::vector<bool>& absorbed) {
  CZoneAnnot* zone = zones_[i];
  if (!zone->CollectContent(true)) return false;
  if (GetZoneKey(*zone, kKeyContinuousZones) != 1) return true;
  for (int j = i + 1; j < zones_.Count(); ++j) {
    if (GetZoneKey(*zones_[j], kKeyContinuousZones) != 1) continue;
    absorbed[j] = true;
    ContentScope content(zones_[j]);
    if (!zones_[j]->CollectContent(true)) return false;
    AbsorbPhrases(zone->elements, zones_[j]->elements);
    return true;
  }
  return true;
}

// The progress counts every entry, those already written while the zones were built included.
bool CExtractionRun::WriteItems() {
  const int entries = written_ + output_.GetCount();
  if (ShowsProgress()) {
    progress_ = std::make_unique<CProgressDlg>();
    progress_->StartTask(LoadCaption(kGeneratingCaption), entries);
  }
  if (!streams_.WritesAsBuilt()) streams_.WriteHead(output_);
  ItemPosition at = output_.GetHeadPosition();
  for (int j = 0; j < entries; ++j) {
    if (progress_ != nullptr) progress_->SetProgress(j, false);
    if (at != nullptr)
      streams_.WriteItem(codePage_, static_cast<const CContentElement*>(output_.GetNext(at)));
    if (Cancelled()) return false;
  }
  streams_.WriteTail();
  progress_.reset();
  return true;
}

bool CExtractionRun::WritesJpeg() const {
  return command_ == kCommandAutomationExtract && gAutomationFormat == AUTOMATION_JPEG;
}

// Text for a file leaves memory as it grows, into the temporary file that becomes the target only
// when everything went well; a failure to write it shows where a failed write always did, at the
// end.
void CExtractionRun::SpillToFile() {
  if (WritesJpeg() || !streams_.WritesAsBuilt()) return;
  file_ = std::make_unique<CAtomicFile>(path_);
  streams_[slot_]->SpillTo([file = file_.get()](std::string_view bytes) { file->Append(bytes); });
}

// Written whole or not at all: a failed write leaves the file the user had. The automation's JPEG
// is converted from the bitmap.
void CExtractionRun::WriteFile() {
  const COutputStream& stream = *streams_[slot_];
  bool written;
  if (StopRequested()) {  // a bitmap's conversion may have given up, leaving its stream empty
    written = false;
    errno = EINTR;
  } else if (stream.GetSize() == 0) {
    return;
  } else if (WritesJpeg()) {
    written = WriteBitmapAsJpeg(path_, stream);
  } else if (file_ != nullptr) {
    for (const std::string_view block : stream.GetBlocks()) file_->Append(block);
    written = file_->Commit();
    errno = file_->Error();
  } else {
    written = WriteFileAtomically(path_, stream.GetBlocks());
  }
  if (written) return;
  gAutomationOutputError = errno;
  *failure_ = path_ + " was not written: " + FileErrorText(errno);
  HostRaise(kErrOutputFile);
}

// In slot order; the first put that succeeds empties the clipboard, the later ones add their
// format.
void CExtractionRun::PutOnClipboard() const {
  bool emptyFirst = true;
  for (int slot = 0; slot < kOutputSlotCount; ++slot) {
    const COutputStream* stream = streams_[slot];
    if (stream == nullptr || stream->GetSize() == 0) continue;
    const std::size_t skipped = SlotInfo(slot).skipped;
    if (stream->GetSize() < skipped) HostRaise(kErrClipboard);
    if (!PutClipboardData(stream->GetData() + skipped, stream->GetSize() - skipped,
                          SlotClipboardFormat(slot), emptyFirst)) {
      HostRaise(kErrClipboard);
    }
    emptyFirst = false;
  }
}

void ShowExtractionError(ErrorCode code) {
  switch (code) {
    case kErrZoneContents:
      ShowMessage(kSeverityError, kMsgZoneContentsError, gAppInfo.productName);
      break;
    case kErrClipboard:
      ShowMessage(kSeverityError, kMsgClipboardError, gAppInfo.productName);
      break;
    case kErrOutputFile:
      ShowMessage(kSeverityError, kMsgOutputFileError, gAppInfo.productName);
      break;
    default:
      ShowMessage(kSeverityError, kMsgUnknownError, gAppInfo.productName, kSiteExtractZones);
      break;
  }
}

}  // namespace

void ExtractZones(std::int32_t command) {
  gAutomationStatus = kAutomationDone;
  BeginPageReadPass();  // a page that failed in an earlier run is read again
  bool made = false;
  std::string failure;
  const std::optional<ErrorCode> error = RunGuarded([&] {
    CExtractionRun run(command, &failure);
    made = run.Run();
  });
  if (error) ShowExtractionError(*error);
  // The message keeps its words; the reason follows where the automation's refusal gives it.
  if (!failure.empty() && command != kCommandAutomationExtract) OutputDebugText(failure);
  if (command == kCommandAutomationExtract && !made && gAutomationStatus == kAutomationDone)
    gAutomationStatus = kAutomationFailed;
}

void InstallExtraction() { gRunZoneCommand = &ExtractZones; }
