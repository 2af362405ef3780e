#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/hostapi/PDModel.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

struct Seen {
  std::vector<FontHandle> fonts;
  std::size_t stopAfter = SIZE_MAX;
  bool raise = false;
};

HostBool Record(FontHandle font, void* data) {
  auto* seen = static_cast<Seen*>(data);
  if (seen->raise) Host::Raise(kErrNoMemory);
  seen->fonts.push_back(font);
  return seen->fonts.size() < seen->stopAfter;
}

std::vector<std::string> Names(const std::vector<FontHandle>& fonts) {
  std::vector<std::string> names;
  for (FontHandle font : fonts) {
    char name[64];
    CallHost<pdmodel::FontName>(font, name, static_cast<std::int32_t>(sizeof name));
    names.push_back(name);
  }
  return names;
}

// document-fonts.pdf: page 1 has Helvetica and Times-Roman and draws a form (Courier) that draws a
// form (Symbol) that draws the first form again; page 2 has the same Helvetica and another
// Times-Roman.
TEST(DocumentFontsEntryTest, FontsOfPagesAndTheirFormsEachOnce) {
  TestHost test;
  TestDocument document(VESK_TEST_PDF_DIR "/document-fonts.pdf");
  using Names_ = std::vector<std::string>;
  Seen all;
  CallHost<pdmodel::EnumFontsOfPages>(document.doc(), 0, 1, &Record, &all);
  EXPECT_EQ(Names(all.fonts),
            (Names_{"Helvetica", "Times-Roman", "Courier", "Symbol", "Times-Roman"}));

  Seen second, clamped;
  CallHost<pdmodel::EnumFontsOfPages>(document.doc(), 1, 1, &Record, &second);
  EXPECT_EQ(second.fonts, (std::vector<FontHandle>{all.fonts[0], all.fonts[4]}));
  CallHost<pdmodel::EnumFontsOfPages>(document.doc(), -5, 99, &Record, &clamped);
  EXPECT_EQ(clamped.fonts, all.fonts);

  Seen first{{}, 1, false};
  CallHost<pdmodel::EnumFontsOfPages>(document.doc(), 0, 1, &Record, &first);
  EXPECT_EQ(first.fonts.size(), 1u);

  Seen raising{{}, SIZE_MAX, true};
  EXPECT_EQ(RunGuarded([&] {
              CallHost<pdmodel::EnumFontsOfPages>(document.doc(), 0, 1, &Record, &raising);
            }),
            kErrNoMemory);
  EXPECT_EQ(RunGuarded([&] {
              CallHost<pdmodel::EnumFontsOfPages>(document.doc(), 0, 1, nullptr, nullptr);
            }),
            kErrBadArgument);
}

}  // namespace
