// A stand-in host with the document manager running, stored zones loaded at every view's opening
// and saved before every write, over copies of test PDFs in a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "model/AnnotSelectionServer.h"
#include "model/PDFDoc.h"
#include "platform/win/MessageBox.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/DocManager.h"
#include "plugin/base/Messages.h"
#include "plugin/zones/StoredZones.h"
#include "plugin/zones/ZoneAnnot.h"
#include "plugin/zones/ZoneNames.h"
#include "resources/VeskResources.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

class StoredZoneTest : public ::testing::Test {
 public:
  StoredZoneTest() {
    std::strcpy(gAppInfo.productName, "Vesk");
    MakeZoneNames("Vesk");
    LoadMessages(VeskModule());
    ResetMessageBoxes();
    DocManagerConfig config{};
    config.selectionType = AtomOf(gSelServerName.c_str());
    config.multiSelect = true;
    config.hooks[kHookOpened] = {reinterpret_cast<HostProc>(&LoadDocumentZones), nullptr};
    DocManagerInit(gPlugInId, config);
    CallHost<acroview::RegisterNotification>(kNotifyDocumentWillSave, gPlugInId,
                                             reinterpret_cast<HostProc>(&SaveDocumentZones),
                                             nullptr);
    gHostReady = true;
  }
  ~StoredZoneTest() override {
    Close();
    DocManagerTerm();
    FreeMessages();
    gAnnotSelectionServer = AnnotSelectionServer{};
    gHostReady = false;
    gAppInfo = AppInfo{};
    ResetMessageBoxes();
  }

  // Opens a copy of the test PDF (or a file of the folder) in a view; its stored zones load.
  CPDFDoc* Open(const std::string& path) {
    Close();
    std::string file = path;
    if (std::filesystem::path(path).parent_path() != folder.path()) {
      file = folder.File(std::filesystem::path(path).filename().string());
      std::filesystem::copy_file(path, file, std::filesystem::copy_options::overwrite_existing);
    }
    document_ = std::make_unique<TestDocument>(file);
    view = CallHost<acroview::OpenView>(document_->doc(), 0);
    return FindDocByAVDoc(view);
  }
  void Close() {
    if (view != nullptr) RunGuarded([&] { CallHost<acroview::CloseView>(view, HostBool{1}); });
    view = nullptr;
    document_.reset();
  }
  // Writes the open document to a file of the folder, as the viewer's save does.
  std::string Save(const char* name) {
    const std::string target = folder.File(name);
    test.host().Documents().Find(document_->doc()).SaveAs(target);
    return target;
  }
  TestDocument& Document() { return *document_; }
  // This product's stored array on a page of the open document, or the null object.
  CosValue StoredArray(int page, const char* product = "QRNC_Vesk") {
    const CosValue priv =
        CallHost<cosobj::DictGet>(document_->PageDict(page), AtomOf("QRNPrivAnnots"));
    return IsNullCosValue(priv) ? priv : CallHost<cosobj::DictGet>(priv, AtomOf(product));
  }

  TestHost test;
  ScratchFolder folder;
  AVDoc view = nullptr;

 private:
  std::unique_ptr<TestDocument> document_;
};
