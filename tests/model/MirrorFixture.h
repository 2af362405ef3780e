// A stand-in host with a view of the ten-page test document and its mirror.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "model/PDFDoc.h"
#include "platform/host/HostPageView.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

inline constexpr const char* kPagesPdf = VESK_TEST_PDF_DIR "/pages.pdf";
inline constexpr const char* kHelloPdf = VESK_TEST_PDF_DIR "/hello.pdf";

// Gives the error code that body raised, or 0 when it returned without raising.
inline ErrorCode RaisedBy(auto&& body) { return RunGuarded(body).value_or(0); }

// Converts whole-number page coordinates to fixed-point ones.
inline FixedRect PageRect(int left, int top, int right, int bottom) {
  return FixedRect{FixedFromInt(left), FixedFromInt(top), FixedFromInt(right),
                   FixedFromInt(bottom)};
}

inline CPDFAnnot* NewAnnot(const FixedRect& r, const char* subtype = "Zone") {
  return new CPDFAnnot(AtomOf(subtype), r.left, r.top, r.right, r.bottom);
}

class MirrorTest : public ::testing::Test {
 protected:
  // The page view and the CPDFDoc are both taken from the view just opened, so this order is
  // needed.
  MirrorTest() : document_(kPagesPdf) {
    view = CallHost<acroview::OpenView>(document_.doc(), 0);
    pageView = CallHost<acroview::ViewPageView>(view);
    doc = std::make_unique<CPDFDoc>(view);
  }
  // The document is reset before its view is closed, the reverse of construction. The close runs
  // guarded so that an error the host raises does not leave the destructor.
  ~MirrorTest() override {
    doc.reset();
    RunGuarded([&] { CallHost<acroview::CloseView>(view, HostBool{1}); });
  }

  // Looks up the host's record of this fixture's view.
  HostPageView& HostView() { return test.host().Views().Find(view).PageView(); }

  TestHost test;
  CInvalidationRecording invalidations;

 private:
  // Declared after test, so the TestHost exists before the document is opened and is destroyed
  // after it.
  TestDocument document_;

 protected:
  AVDoc view = nullptr;
  PageViewHandle pageView = nullptr;
  std::unique_ptr<CPDFDoc> doc;
};
