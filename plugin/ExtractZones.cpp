#include "plugin/ExtractZones.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "filters/OutputStream.h"
#include "filters/PlainTextWriter.h"
#include "filters/RTFWriter.h"
#include "layout/ContentParagraph.h"
#include "layout/FlowingParagraphs.h"
#include "layout/TabAlignedParagraphs.h"
#include "layout/TableBuilder.h"
#include "layout/ZoneJoin.h"
#include "model/PageReading.h"
#include "model/Phrase.h"
#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/mfc/Dialog.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/CodePage.h"
#include "platform/win/PathSplit.h"
#include "plugin/AppInfo.h"
#include "plugin/AutomationRequest.h"
#include "plugin/ClipboardOutput.h"
#include "plugin/ExtractAllChoice.h"
#include "plugin/GraphicZoneRender.h"
#include "plugin/Messages.h"
#include "plugin/OutputFile.h"
#include "plugin/OutputFormats.h"
#include "plugin/PlugInGlobals.h"
#include "plugin/Preferences.h"
#include "plugin/WordLookup.h"
#include "plugin/ZoneSelection.h"
#include "ui/ExtractAllDlg.h"
#include "ui/ProgressDlg.h"

namespace {

constexpr std::int32_t kPermitExtraction = 0x10;
constexpr unsigned kAnalyzingCaption = 32885;
constexpr unsigned kGeneratingCaption = 32886;

// Codes raised inside the run, and the messages they end in.
constexpr ErrorCode kErrZoneContents = 1;
constexpr ErrorCode kErrClipboard = 2;
constexpr ErrorCode kErrOutputFile = 3;

// The zones of one query: borrowed pointers in a host array, released at scope end.
class ZoneArray {
 public:
  ZoneArray() = default;
  ~ZoneArray() { Release(); }
  ZoneArray(const ZoneArray&) = delete;
  ZoneArray& operator=(const ZoneArray&) = delete;

  void Take(CZoneAnnot** zones, std::int32_t count) {
    Release();
    zones_ = zones;
    count_ = zones != nullptr ? count : 0;
  }
  void Release() {
    if (zones_ != nullptr) CallHost<acrosupport::Free>(zones_);
    zones_ = nullptr;
    count_ = 0;
  }
  int Count() const { return count_; }
  CZoneAnnot* operator[](int i) const { return zones_[i]; }

 private:
  CZoneAnnot** zones_ = nullptr;
  int count_ = 0;
};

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
  for (ItemPosition at = from.GetHeadPosition(); at != nullptr;) {
    auto* copy = new CPhrase(*static_cast<const CPhrase*>(from.GetNext(at)));
    copy->Box.top += shift;
    copy->Box.bottom += shift;
    into.AddTail(copy);
  }
}

// The zone's collected content is dropped when the step that needed it ends, however it ends, so no
// upright copies are left behind for the zone's highlight.
class ContentScope {
 public:
  explicit ContentScope(CZoneAnnot* zone) : zone_(zone) {}
  ~ContentScope() { zone_->ClearContent(); }
  ContentScope(const ContentScope&) = delete;
  ContentScope& operator=(const ContentScope&) = delete;

 private:
  CZoneAnnot* zone_;
};

// One extraction: what it holds is released when it ends, however it ends.
class CExtractionRun {
 public:
  explicit CExtractionRun(std::int32_t command) : command_(command) {}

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
  int CommonType() const;
  bool ChooseFile();
  bool CreateStreams();
  bool Cancelled();
  bool AnalyseZones();
  int BuildZone(CZoneAnnot* zone);
  void JoinAcrossZones();
  bool WriteItems();
  void WriteItem(CodePage codePage, const CContentElement* item);
  void WriteFile() const;
  void PutOnClipboard() const;

  std::int32_t command_;
  AVDoc view_ = nullptr;
  PageViewHandle pageView_ = nullptr;
  DocHandle doc_ = nullptr;
  ZoneArray zones_;
  bool toFile_ = false;
  std::string path_;
  int slot_ = OUT_NONE;
  std::array<std::unique_ptr<COutputStream>, kOutputSlotCount> streams_;
  std::unique_ptr<RTFTables> rtfTables_;
  COwningItemList output_;
  std::unique_ptr<CProgressDlg> progress_;
};

bool CExtractionRun::Run() {
  if (!TakeView()) return false;
  if ((CallHost<pdmodel::Permissions>(doc_) & kPermitExtraction) == 0) {
    ShowMessage(kSeverityInformation, kMsgSecurity, gAppInfo.productName);
    return false;
  }
  if (!GatherZones()) return false;
  toFile_ = command_ == kCommandSaveZones ||
            (command_ != kCommandCopyZones && gExtractToFile != kExtractToClipboard);
  if (toFile_ ? !ChooseFile() : !CreateStreams()) return false;
  CallHost<acroview::SetCursor>(CallHost<acroview::StandardCursor>(kCursorWait));
  if (!AnalyseZones()) return false;
  JoinAcrossZones();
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
    return false;
  }
  if (command_ == kCommandAutomationExtract && gAutomationFormat == AUTOMATION_JPEG &&
      !(zones_.Count() == 1 && CommonType() == ZONE_GRAPHIC)) {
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

int CExtractionRun::CommonType() const {
  const int type = zones_[0]->GetIntValue("ZoneType");
  for (int i = 1; i < zones_.Count(); ++i) {
    if (zones_[i]->GetIntValue("ZoneType") != type) return -1;
  }
  return type;
}

// The zones are borrowed from the document, which the user may close, or whose zones the user may
// delete, while the save dialog is open: they are let go before it runs and gathered again after.
bool CExtractionRun::ChooseFile() {
  const int count = zones_.Count();
  const int type = CommonType();
  const std::string name = command_ == kCommandAutomationExtract ? std::string() : DefaultFileName(doc_);
  zones_.Release();
  if (!ChooseOutputFile(name, count, type, &slot_, &path_, command_) || !SameViewAfterDialog()) return false;
  QueryZones();
  if (zones_.Count() == 0) return false;
  streams_[slot_] = std::make_unique<COutputStream>(gWorkBufferSize);
  return true;
}

// The clipboard takes every text format, or the bitmap of one graphic zone.
bool CExtractionRun::CreateStreams() {
  const bool oneGraphic = zones_.Count() == 1 && CommonType() == ZONE_GRAPHIC;
  bool any = false;
  for (int slot = 0; slot < kOutputSlotCount; ++slot) {
    if ((slot == OUT_BITMAP) != oneGraphic || !IsSlotOffered(slot)) continue;
    streams_[slot] = std::make_unique<COutputStream>(gWorkBufferSize);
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
  std::vector<bool> absorbed(zones_.Count(), false);
  bool failed = false;
  for (int i = 0; i < zones_.Count(); ++i) {
    if (absorbed[i]) continue;
    if (progress_ != nullptr) progress_->SetProgress(i, true);
    ContentScope content(zones_[i]);
    if (!CollectZone(i, absorbed)) return false;  // the zone showed why; no partial output
    if (BuildZone(zones_[i]) == 0) failed = true;
    output_.AddTail(nullptr);
    if (Cancelled()) return false;
  }
  progress_.reset();
  if (failed) HostRaise(kErrZoneContents);
  return true;
}

// Collects zone i; a continuous zone also takes the phrases of the next continuous zone after it.
bool CExtractionRun::CollectZone(int i, std::vector<bool>& absorbed) {
  CZoneAnnot* zone = zones_[i];
  if (!zone->CollectContent(true)) return false;
  if (zone->GetIntValue("ContinuousZones") != 1) return true;
  for (int j = i + 1; j < zones_.Count(); ++j) {
    if (zones_[j]->GetIntValue("ContinuousZones") != 1) continue;
    absorbed[j] = true;
    ContentScope content(zones_[j]);
    if (!zones_[j]->CollectContent(true)) return false;
    AbsorbPhrases(zone->elements, zones_[j]->elements);
    return true;
  }
  return true;
}

int CExtractionRun::BuildZone(CZoneAnnot* zone) {
  switch (zone->GetIntValue("ZoneType")) {
    case ZONE_TEXT:
      if (zone->GetIntValue("TextLayout") == LAYOUT_FLOW)
        return BuildFlowingParagraphs(zone->elements, output_, &LookupWordCallback);
      return BuildTabAlignedParagraphs(zone->elements, output_);
    case ZONE_TABLE: return BuildTableFromZone(zone->elements, output_);
    case ZONE_GRAPHIC: return gRenderGraphicZone(zone, output_);
    default: return 1;
  }
}

bool IsParagraph(const void* item) {
  return item != nullptr && static_cast<const CContentElement*>(item)->GetKind() == CONTENT_PARAGRAPH;
}

// A paragraph that ends one zone and one that starts the next become one when the second continues
// the first.
void CExtractionRun::JoinAcrossZones() {
  ItemPosition at = output_.GetHeadPosition();
  while (at != nullptr) {
    ItemPosition separator = at;
    output_.GetNext(separator);
    ItemPosition next = separator;
    if (next != nullptr) output_.GetNext(next);
    void* a = output_.GetAt(at);
    if (separator != nullptr && next != nullptr && output_.GetAt(separator) == nullptr && IsParagraph(a) &&
        IsParagraph(output_.GetAt(next))) {
      auto* first = static_cast<CContentParagraph*>(a);
      auto* second = static_cast<CContentParagraph*>(output_.GetAt(next));
      if (JoinContinuedParagraphs(first, second, &LookupWordCallback)) {
        delete second;
        output_.RemoveAt(next);
        output_.RemoveAt(separator);
        continue;
      }
    }
    output_.GetNext(at);
  }
}

bool CExtractionRun::WriteItems() {
  if (ShowsProgress()) {
    progress_ = std::make_unique<CProgressDlg>();
    progress_->StartTask(LoadCaption(kGeneratingCaption), output_.GetCount());
  }
  const CodePage codePage = AnsiCodePage();
  COutputStream* rtf = streams_[OUT_RTF].get();
  if (rtf != nullptr) {
    rtfTables_ = std::make_unique<RTFTables>();
    RTFCollectTables(*rtfTables_, output_);
    RTFWriteHeader(*rtfTables_, rtf, gPrefs.RTFExport);
  }
  if (streams_[OUT_UNICODE_TEXT] != nullptr) streams_[OUT_UNICODE_TEXT]->Write("\xFF\xFE", 2);
  int j = 0;
  for (ItemPosition at = output_.GetHeadPosition(); at != nullptr; ++j) {
    if (progress_ != nullptr) progress_->SetProgress(j, false);
    WriteItem(codePage, static_cast<const CContentElement*>(output_.GetNext(at)));
    if (Cancelled()) return false;
  }
  if (rtf != nullptr) RTFWriteTrailer(*rtfTables_, rtf);
  progress_.reset();
  return true;
}

void CExtractionRun::WriteItem(CodePage codePage, const CContentElement* item) {
  COutputStream* ansi = streams_[OUT_ANSI_TEXT].get();
  COutputStream* oem = streams_[OUT_OEM_TEXT].get();
  COutputStream* unicode = streams_[OUT_UNICODE_TEXT].get();
  if (item == nullptr) {
    if (ansi != nullptr) ansi->Write("\r\n", 2);
    if (oem != nullptr) oem->Write("\r\n", 2);
    if (unicode != nullptr) unicode->Write("\r\0\n\0", 4);
    return;
  }
  if (ansi != nullptr || oem != nullptr || unicode != nullptr)
    WriteElementText(codePage, item, ansi, oem, unicode, gPrefs.ASCIIExport);
  if (COutputStream* rtf = streams_[OUT_RTF].get()) RTFWriteElement(*rtfTables_, item, rtf, gPrefs.RTFExport);
}

// Written whole or not at all: a failed write leaves the file the user had.
void CExtractionRun::WriteFile() const {
  const COutputStream& stream = *streams_[slot_];
  if (stream.GetSize() == 0) return;
  if (!WriteFileAtomically(path_, stream.GetData(), stream.GetSize())) HostRaise(kErrOutputFile);
}

// In slot order; the first put that succeeds empties the clipboard, the later ones add their format.
void CExtractionRun::PutOnClipboard() const {
  bool emptyFirst = true;
  for (int slot = 0; slot < kOutputSlotCount; ++slot) {
    const COutputStream* stream = streams_[slot].get();
    if (stream == nullptr || stream->GetSize() == 0) continue;
    const std::size_t skipped = SlotInfo(slot).skipped;
    if (stream->GetSize() < skipped) HostRaise(kErrClipboard);
    if (!PutClipboardData(stream->GetData() + skipped, stream->GetSize() - skipped, SlotClipboardFormat(slot),
                          emptyFirst)) {
      HostRaise(kErrClipboard);
    }
    emptyFirst = false;
  }
}

void ShowExtractionError(ErrorCode code) {
  switch (code) {
    case kErrZoneContents: ShowMessage(kSeverityError, kMsgZoneContentsError, gAppInfo.productName); break;
    case kErrClipboard: ShowMessage(kSeverityError, kMsgClipboardError, gAppInfo.productName); break;
    case kErrOutputFile: ShowMessage(kSeverityError, kMsgOutputFileError, gAppInfo.productName); break;
    default: ShowMessage(kSeverityError, kMsgUnknownError, gAppInfo.productName, kSiteExtractZones); break;
  }
}

}  // namespace

void ExtractZones(std::int32_t command) {
  gAutomationStatus = kAutomationDone;
  BeginPageReadPass();  // a page that failed in an earlier run is read again
  bool made = false;
  const std::optional<ErrorCode> error = RunGuarded([&] {
    CExtractionRun run(command);
    made = run.Run();
  });
  if (error) ShowExtractionError(*error);
  if (command == kCommandAutomationExtract && !made && gAutomationStatus == kAutomationDone)
    gAutomationStatus = kAutomationFailed;
}

void InstallExtraction() { gRunZoneCommand = &ExtractZones; }
