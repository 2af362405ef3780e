// A stand-in host with the document manager running, a view of a document (the three-page text
// document unless said), the plug-in's messages and dialogs, and a scratch folder for output.
// Everything the extraction touches is reset before and checked balanced after.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "model/AnnotSelectionServer.h"
#include "model/PDFDoc.h"
#include "model/PDFPage.h"
#include "model/PageReading.h"
#include "platform/hostapi/Win.h"
#include "platform/mfc/DialogDriver.h"
#include "platform/mfc/FileDialog.h"
#include "platform/win/Clipboard.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WindowSystem.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/DocManager.h"
#include "plugin/base/Messages.h"
#include "plugin/base/Preferences.h"
#include "plugin/extract/AutomationRequest.h"
#include "plugin/extract/ExtractAllChoice.h"
#include "plugin/extract/ExtractZones.h"
#include "plugin/zones/ZoneAnnot.h"
#include "plugin/zones/ZoneNames.h"
#include "reader/PageContentReader.h"
#include "resources/VeskResources.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"
#include "tests/support/ZoneTypeTool.h"
#include "ui/ExtractAllDlg.h"

inline constexpr const char* kExtractPdf = VESK_TEST_PDF_DIR "/extract.pdf";

// What extractions of the text document give and show.
inline const std::string kCafe = "Caf\xE9 prices rise in the morning.\r\n";
inline const std::string kCafeOem = "Caf\x82 prices rise in the morning.\r\n";
inline const std::string kSeparator = "\r\n";
inline const std::string kRefused =
    "Vesk: PDF security does not permit extracting text from this document.";
inline const std::string kZoneError = "Vesk Error: Error extracting zone contents.";
inline constexpr int kInfoIcon = 3;
inline constexpr int kErrorIcon = 1;

// Latin-1 text as UTF-16LE bytes.
inline std::string Utf16(const std::string& latin1) {
  std::string wide;
  for (char c : latin1) wide += {c, '\0'};
  return wide;
}

using Alerts = std::vector<std::pair<std::string, int>>;

inline Alerts AlertsOf(Host& host) {
  Alerts alerts;
  for (const AlertRecord& alert : host.Alerts()) alerts.emplace_back(alert.text, alert.icon);
  return alerts;
}

// Host entries that refuse or fail, for tests to serve in place of the host's.
inline std::int32_t NoPermissions(DocHandle) { return 0x0F; }
inline CursorHandle RaisingCursor(std::int32_t) { Host::Raise(kErrBadArgument); }
inline void FailingDraw(PageHandle, void*, DeviceContext, void*, const FixedMatrix*,
                        const FixedRect*, std::int32_t, void*) {
  HostRaise(kErrMissingObject);
}

// The host's own registration of modeless dialogs, for replacements that add to it.
inline win::RegisterModelessDialog::Proc gRegisterDialog = nullptr;

class ExtractTest : public ::testing::Test {
 protected:
  explicit ExtractTest(const char* pdf = kExtractPdf) : document_(pdf) {
    MakeZoneNames("Vesk");
    LoadMessages(VeskModule());
    LoadAppInfo(VeskModule(), &gAppInfo);
    SetDialogResources(VeskModule());
    InstallPageReader();
    DocManagerConfig config{};
    config.selectionType = AtomOf(gSelServerName.c_str());
    config.multiSelect = true;
    DocManagerInit(gPlugInId, config);
    view = CallHost<acroview::OpenView>(document_.doc(), 0);
    pageView = CallHost<acroview::ViewPageView>(view);
    mirror = FindDocByAVDoc(view);
    ActivateZoneTypeTool();
    ResetClipboard();
    ResetDialogDriver();
    ResetMessageBoxes();
    ClearFileDialogLog();
    std::strcpy(gPrefs.OutputDir, folder.path().c_str());
    gExtractToFile = 1;
    gExtractRangeMode = 0;
    permissions_ = HostEntryProc<pdmodel::Permissions>();
    drawContents_ = HostEntryProc<pdmodel::DrawPageContents>();
    pageCount_ = HostEntryProc<pdmodel::PageCount>();
    documentFile_ = HostEntryProc<pdmodel::DocumentFile>();
    standardCursor_ = HostEntryProc<acroview::StandardCursor>();
    registerDialog_ = HostEntryProc<win::RegisterModelessDialog>();
    gRegisterDialog = registerDialog_;
  }
  ~ExtractTest() override {
    RestoreEntries();
    RunGuarded([&] { CallHost<acroview::CloseView>(view, HostBool{1}); });
    DocManagerTerm();
    FreeMessages();
    SetDialogResources(nullptr);
    gPageReader = nullptr;
    gAnnotSelectionServer = AnnotSelectionServer{};
    ResetClipboard();
    EXPECT_EQ(LiveGlobalBlocks(), 0u);
    ResetDialogDriver();
    ResetMessageBoxes();
    gPrefs.OutputDir[0] = '\0';
    gExtractToFile = 1;
    gExtractRangeMode = 0;
    gAutomationFormat = AUTOMATION_TEXT;
    gAutomationPath[0] = '\0';
    gAutomationStatus = kAutomationDone;
  }

  // Runs the command and checks that host frames, host memory and the windows are as they were.
  void Extract(std::int32_t command) {
    test.host().Alerts().clear();
    const std::size_t blocks = test.host().LiveBlocks();
    const std::size_t windows = WindowCount();  // a view closed beforehand took its window along
    ExtractZones(command);
    EXPECT_EQ(test.host().FrameDepth(), 0u);
    EXPECT_EQ(test.host().LiveBlocks(), blocks) << "host memory";
    EXPECT_TRUE(test.host().ModelessDialogs().empty());
    EXPECT_EQ(WindowCount(), windows);
  }

  // A new view of the document: its zones (kept in the view's mirror) and selection are gone.
  void Reopen() {
    RunGuarded([&] { CallHost<acroview::CloseView>(view, HostBool{1}); });
    view = CallHost<acroview::OpenView>(document_.doc(), 0);
    pageView = CallHost<acroview::ViewPageView>(view);
    mirror = FindDocByAVDoc(view);
  }

  // Puts back the host entries a test replaced.
  void RestoreEntries() {
    test.host().Served(TableId::PDModel).Serve<pdmodel::Permissions>(permissions_);
    test.host().Served(TableId::PDModel).Serve<pdmodel::DrawPageContents>(drawContents_);
    test.host().Served(TableId::PDModel).Serve<pdmodel::PageCount>(pageCount_);
    test.host().Served(TableId::PDModel).Serve<pdmodel::DocumentFile>(documentFile_);
    test.host().Served(TableId::AcroView).Serve<acroview::StandardCursor>(standardCursor_);
    test.host().Served(TableId::Win).Serve<win::RegisterModelessDialog>(registerDialog_);
  }

  // A zone at page points {left, top, right, bottom}.
  CZoneAnnot* AddZone(int page, int left, int top, int right, int bottom, int type = ZONE_TEXT,
                      int continuous = 0) {
    auto* zone = new CZoneAnnot(FixedFromInt(left), FixedFromInt(top), FixedFromInt(right),
                                FixedFromInt(bottom));
    zone->SetIntValue("ZoneType", type);
    zone->SetIntValue("TextLayout", LAYOUT_FLOW);
    zone->SetIntValue("Vertical", 0);
    if (continuous != 0) zone->SetIntValue("ContinuousZones", continuous);
    mirror->GetPage(page)->AddAnnot(zone, -2);
    return zone;
  }
  // The zones on the first page of the document, top to bottom, and one on the second page.
  CZoneAnnot* CafeZone(int continuous = 0) {
    return AddZone(0, 20, 290, 280, 240, ZONE_TEXT, continuous);
  }
  CZoneAnnot* StoryZone(int continuous = 0) {
    return AddZone(0, 20, 190, 280, 150, ZONE_TEXT, continuous);
  }
  CZoneAnnot* OnZone(int continuous = 0) {
    return AddZone(0, 20, 110, 280, 70, ZONE_TEXT, continuous);
  }
  CZoneAnnot* GraphicZone() { return AddZone(0, 200, 60, 280, 10, ZONE_GRAPHIC); }
  CZoneAnnot* PageTwoZone() { return AddZone(1, 20, 290, 280, 240); }

  // Selects the zones in order, as clicks (the later ones with shift) do.
  void Select(const std::vector<CZoneAnnot*>& zones) {
    for (std::size_t i = 0; i < zones.size(); ++i) {
      CZoneAnnot* zone = zones[i];
      const int page = zone->GetPage()->GetNumber();
      CallHost<acroview::SetConversionPage>(pageView, page);
      FixedRect rect;
      zone->GetRect(&rect);
      DeviceRect device;
      CallHost<acroview::PageToDeviceRect>(pageView, &rect, &device);
      const auto x = static_cast<std::int16_t>((device.left + device.right) / 2);
      const auto y = static_cast<std::int16_t>((device.top + device.bottom) / 2);
      test.host().Hooks().Click(test.host().Views().Find(view).PageView(), page, x, y,
                                i == 0 ? 0 : 2, 1);
    }
  }

  TestHost test;

 private:
  TestDocument document_;
  pdmodel::Permissions::Proc permissions_;
  pdmodel::DrawPageContents::Proc drawContents_;
  pdmodel::PageCount::Proc pageCount_;
  pdmodel::DocumentFile::Proc documentFile_;
  acroview::StandardCursor::Proc standardCursor_;
  win::RegisterModelessDialog::Proc registerDialog_;

 protected:
  AVDoc view = nullptr;
  PageViewHandle pageView = nullptr;
  CPDFDoc* mirror = nullptr;
  ScratchFolder folder;
};
