/*
 * Exercises the host's font and resource entry points on test PDFs. The fixture opens a document
 * with the default file system, acquires its first page, and records each font and XObject handle
 * that EnumPageResources reports, keyed by resource name. Its destructor releases the page before
 * closing the document. The tests ask the host for names, widths, metrics, encodings and ToUnicode
 * translations of those handles. They also check that enumerations stop on false, nest, and pass
 * raised errors out, and that a bad size or handle raises kErrBadArgument.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/hostapi/HostFrame.h"
#include "platform/hostapi/PDModel.h"
#include "tests/support/TestHost.h"

namespace {

// Handles reported by one enumeration, keyed by resource name; a repeated name keeps the last
// handle.
struct Resources {
  std::map<std::string, FontHandle> fonts;
  std::map<std::string, XObjectHandle> xobjects;
};

// Returning true lets the enumeration go on to the next resource.
HostBool RecordFont(FontHandle font, const char* name, void* data) {
  static_cast<Resources*>(data)->fonts[name] = font;
  return true;
}

HostBool RecordXObject(XObjectHandle xobject, const char* name, void* data) {
  static_cast<Resources*>(data)->xobjects[name] = xobject;
  return true;
}

// The structure's size comes first, and the host checks it, as the wrongSize case shows. Fonts and
// XObjects are recorded; the last two callbacks stay null.
constexpr ResourceCallbacks kRecord{sizeof(ResourceCallbacks), &RecordFont, &RecordXObject, nullptr,
                                    nullptr};

std::string Text(Atom atom) { return CallHost<base::StringFromAtom>(atom); }

class FontEntriesTest : public ::testing::Test {
 protected:
  // Only page 0 is acquired and enumerated here; fonts on other pages are reached through
  // Font(page, name).
  explicit FontEntriesTest(const char* pdf = VESK_TEST_PDF_DIR "/fonts.pdf") {
    const FileSystemHandle fileSystem = CallHost<acrosupport::DefaultFileSystem>(0, 0);
    PathHandle path = CallHost<acrosupport::PathFromText>(pdf, fileSystem);
    doc_ = CallHost<pdmodel::OpenDocument>(path, fileSystem);
    page_ = CallHost<pdmodel::AcquirePage>(doc_, 0);
    CallHost<pdmodel::EnumPageResources>(page_, &kRecord, &resources_);
  }
  // The page is released before the document that holds it is closed. host_ is destroyed only
  // after this body, so both calls still have a host.
  ~FontEntriesTest() override {
    CallHost<pdmodel::ReleasePage>(page_);
    CallHost<pdmodel::CloseDocument>(doc_);
  }

  // map::at throws std::out_of_range for a name the page does not list, so the test fails instead
  // of getting a null handle.
  FontHandle Font(const std::string& name) { return resources_.fonts.at(name); }
  // The font of another page.
  FontHandle Font(int page, const std::string& name) {
    // The page is released before the handle is returned, so callers work with a font whose page
    // is no longer held.
    PageHandle other = CallHost<pdmodel::AcquirePage>(doc_, page);
    Resources resources;
    CallHost<pdmodel::EnumPageResources>(other, &kRecord, &resources);
    CallHost<pdmodel::ReleasePage>(other);
    return resources.fonts.at(name);
  }

  std::string Name(FontHandle font) {
    char buffer[64];
    // A 64-byte buffer holds every name used here. The check ties the returned length to strlen of
    // what was written.
    std::int32_t length = CallHost<pdmodel::FontName>(font, buffer, 64);
    EXPECT_EQ(length, static_cast<std::int32_t>(std::strlen(buffer)));
    return buffer;
  }

  std::vector<std::int16_t> Widths(FontHandle font) {
    // One width per single-byte code, 0 to 255.
    std::vector<std::int16_t> widths(256);
    CallHost<pdmodel::FontWidths>(font, widths.data());
    return widths;
  }

  FontMetrics Metrics(FontHandle font) {
    FontMetrics metrics{};
    CallHost<pdmodel::FontMetricsOf>(font, &metrics, static_cast<std::int32_t>(sizeof metrics));
    return metrics;
  }

  // The text as host-order units, or nothing when the font cannot be translated.
  std::vector<std::uint16_t> ToUnicode(FontHandle font, std::vector<std::uint8_t> bytes) {
    std::int32_t count = static_cast<std::int32_t>(bytes.size());
    // A first call without a buffer returns how many bytes the translation needs. The second call
    // fills exactly that many and must report the same count.
    std::int32_t needed = CallHost<pdmodel::FontToUnicode>(font, bytes.data(), count, nullptr, 0);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(needed));
    EXPECT_EQ(CallHost<pdmodel::FontToUnicode>(font, bytes.data(), count, out.data(), needed),
              needed);
    std::vector<std::uint16_t> units;
    // Units are built high byte first from consecutive pairs. An odd trailing byte is dropped, and
    // a needed count of 0 gives no units.
    for (std::size_t i = 0; i + 1 < out.size(); i += 2)
      units.push_back(static_cast<std::uint16_t>(out[i] << 8 | out[i + 1]));
    return units;
  }

  TestHost host_;
  DocHandle doc_ = nullptr;
  PageHandle page_ = nullptr;
  Resources resources_;
};

TEST_F(FontEntriesTest, PageResourcesAreInheritedAndHandlesStable) {
  // The page lists six fonts and two XObjects. A second enumeration must hand back the very same
  // handle for each name.
  EXPECT_EQ(resources_.fonts.size(), 6u);
  ASSERT_EQ(resources_.xobjects.size(), 2u);
  Resources again;
  CallHost<pdmodel::EnumPageResources>(page_, &kRecord, &again);
  EXPECT_EQ(again.fonts, resources_.fonts) << "one handle per font dictionary";

  XObjectHandle form = resources_.xobjects.at("Fm1");
  EXPECT_EQ(Text(CallHost<pdmodel::XObjectSubtype>(form)), "Form");
  EXPECT_EQ(Text(CallHost<pdmodel::XObjectSubtype>(resources_.xobjects.at("Im1"))), "Image");
  FixedMatrix matrix{};
  // The form's matrix comes back in 16.16: a scale of 2 and an offset of (10, 20).
  CallHost<pdmodel::FormMatrix>(form, &matrix);
  EXPECT_EQ(matrix.a, FixedFromInt(2));
  EXPECT_EQ(matrix.h, FixedFromInt(10));
  EXPECT_EQ(matrix.v, FixedFromInt(20));

  Resources formResources;
  // The form's own resources list only F7.
  CallHost<pdmodel::EnumFormResources>(form, &kRecord, &formResources);
  ASSERT_EQ(formResources.fonts.size(), 1u);
  EXPECT_EQ(Name(formResources.fonts.at("F7")), "Courier");
}

// Counts of font callbacks run at the page level and inside the form.
struct Reentry {
  int fonts = 0;
  int formFonts = 0;
};

HostBool CountFont(FontHandle, const char*, void* data) {
  ++static_cast<Reentry*>(data)->formFonts;
  return true;
}

// Enumerates the form's resources from inside the page's enumeration, then stops the page's.
HostBool EnterForm(XObjectHandle xobject, const char*, void* data) {
  // Only fonts are reported from the form; its XObjects have no callback.
  const ResourceCallbacks fontsOnly{sizeof(ResourceCallbacks), &CountFont, nullptr, nullptr,
                                    nullptr};
  if (Text(CallHost<pdmodel::XObjectSubtype>(xobject)) == "Form") {
    CallHost<pdmodel::EnumFormResources>(xobject, &fontsOnly, data);
  }
  // Returning false after the first XObject, form or not, stops the page's enumeration.
  return false;
}

HostBool StopAtFirstFont(FontHandle, const char*, void* data) {
  ++static_cast<Reentry*>(data)->fonts;
  return false;
}

// Never returns: HostRaise leaves through the enumeration with code 0x1234.
HostBool RaiseInFont(FontHandle, const char*, void*) { HostRaise(0x1234); }

TEST_F(FontEntriesTest, EnumerationsStopReenterAndPassRaisesOn) {
  Reentry seen;
  const ResourceCallbacks callbacks{sizeof(ResourceCallbacks), &StopAtFirstFont, &EnterForm,
                                    nullptr, nullptr};
  // StopAtFirstFont returns false, so only one font is counted however many the page has.
  CallHost<pdmodel::EnumPageResources>(page_, &callbacks, &seen);
  EXPECT_EQ(seen.fonts, 1) << "false stops the enumeration";

  const ResourceCallbacks xobjectsOnly{sizeof(ResourceCallbacks), nullptr, &EnterForm, nullptr,
                                       nullptr};
  // With no font callback at page level, the form's single font is counted through the nested
  // EnumFormResources.
  CallHost<pdmodel::EnumPageResources>(page_, &xobjectsOnly, &seen);
  EXPECT_EQ(seen.formFonts, 1);

  const ResourceCallbacks raising{sizeof(ResourceCallbacks), &RaiseInFont, nullptr, nullptr,
                                  nullptr};
  // The raise inside the callback is passed on: RunGuarded sees the same code.
  EXPECT_EQ(RunGuarded([&] { CallHost<pdmodel::EnumPageResources>(page_, &raising, nullptr); }),
            0x1234);
  const ResourceCallbacks wrongSize{4, &StopAtFirstFont, nullptr, nullptr, nullptr};
  // A size field of 4 does not match sizeof(ResourceCallbacks), so the call raises
  // kErrBadArgument.
  EXPECT_EQ(RunGuarded([&] { CallHost<pdmodel::EnumPageResources>(page_, &wrongSize, &seen); }),
            kErrBadArgument);
  // A handle value the host never gave out raises kErrBadArgument.
  EXPECT_EQ(RunGuarded([&] { CallHost<pdmodel::FontSubtype>(reinterpret_cast<FontHandle>(0x7)); }),
            kErrBadArgument);
}

TEST_F(FontEntriesTest, StandardFontsWithoutWidthsUseTheirAfmMetrics) {
  FontHandle helvetica = Font("F1");
  EXPECT_EQ(Name(helvetica), "Helvetica");
  EXPECT_EQ(Text(CallHost<pdmodel::FontSubtype>(helvetica)), "Type1");
  // The char set kind is 1 for this nonsymbolic font and 0 for Symbol below. A standard font
  // without Widths takes its widths and box from its built-in metrics.
  EXPECT_EQ(CallHost<pdmodel::FontCharSetKind>(helvetica), 1);
  EXPECT_EQ(CallHost<pdmodel::FontEncodingIndex>(helvetica), kEncodingWinAnsi);
  std::vector<std::int16_t> widths = Widths(helvetica);
  EXPECT_EQ(widths['A'], 667);
  EXPECT_EQ(widths[0x80], 556) << "WinAnsi 128 is the Euro";
  FontMetrics metrics = Metrics(helvetica);
  EXPECT_EQ(metrics.flags, kFontNonsymbolic);
  EXPECT_EQ(metrics.capHeight, 729);
  EXPECT_EQ(metrics.fontBox.top, FixedFromInt(1075));
  EXPECT_EQ(metrics.fontBox.bottom, FixedFromInt(-299));

  FontHandle symbol = Font("F6");
  EXPECT_EQ(CallHost<pdmodel::FontCharSetKind>(symbol), 0);
  EXPECT_EQ(CallHost<pdmodel::FontEncodingIndex>(symbol), kEncodingNone);
  // Symbol has no standard encoding index, so code 97 is read through its built-in encoding.
  EXPECT_EQ(Widths(symbol)['a'], 631) << "the built-in encoding names 97 alpha";
  EXPECT_EQ(Metrics(symbol).flags & (kFontSymbolic | kFontNonsymbolic), kFontSymbolic);
}

TEST_F(FontEntriesTest, SimpleFontWithDifferencesAndRealNumbers) {
  FontHandle arial = Font("F2");
  EXPECT_EQ(Name(arial), "ABCDEF+Arial-BoldMT");
  char small[8];
  // An 8-byte buffer holds seven characters and the terminator: the name is cut to its subset
  // prefix and 7 is returned.
  EXPECT_EQ(CallHost<pdmodel::FontName>(arial, small, 8), 7);
  EXPECT_STREQ(small, "ABCDEF+");
  EXPECT_EQ(CallHost<pdmodel::FontCharSetKind>(arial), 1) << "Flags 32.4 rounds to nonsymbolic";
  EXPECT_EQ(CallHost<pdmodel::FontEncodingIndex>(arial), kEncodingOwn);

  // Names are indexed by code, with null where the Differences leave a code alone. The array goes
  // back through ReleaseFontOwnEncoding.
  const char* const* names = CallHost<pdmodel::FontOwnEncoding>(arial);
  EXPECT_STREQ(names[65], "G66");
  EXPECT_STREQ(names[66], "C67");
  EXPECT_EQ(names[67], nullptr) << "codes the encoding leaves alone";
  CallHost<pdmodel::ReleaseFontOwnEncoding>(arial, names);

  std::vector<std::int16_t> widths = Widths(arial);
  EXPECT_EQ(widths[65], 722);
  EXPECT_EQ(widths[66], 723);
  // A negative entry in the font's Widths comes back as it stands.
  EXPECT_EQ(widths[67], -722);
  EXPECT_EQ(widths[68], 250) << "outside FirstChar..LastChar: MissingWidth";

  FontMetrics metrics = Metrics(arial);
  EXPECT_EQ(metrics.flags, 32);
  EXPECT_EQ(metrics.fontBox.left, FixedFromInt(-628));
  EXPECT_EQ(metrics.fontBox.top, FixedFromInt(1010));
  EXPECT_EQ(metrics.ascent, 905);
  EXPECT_EQ(metrics.stemV, 136);
  // Without a ToUnicode map the translation needs 0 bytes.
  EXPECT_EQ(CallHost<pdmodel::FontToUnicode>(arial, reinterpret_cast<const std::uint8_t*>("AB"), 2,
                                             nullptr, 0),
            0)
      << "no ToUnicode";

  CosValue dict = CallHost<pdmodel::FontDictionary>(arial);
  // The font's underlying dictionary can be reached as a Cos dictionary.
  EXPECT_EQ(CallHost<cosobj::Type>(dict), kCosDict);
}

TEST_F(FontEntriesTest, Type3Font) {
  FontHandle type3 = Font("F3");
  EXPECT_EQ(Name(type3), "T3");
  EXPECT_EQ(Text(CallHost<pdmodel::FontSubtype>(type3)), "Type3");
  EXPECT_EQ(CallHost<pdmodel::FontCharSetKind>(type3), 0);
  FixedRect box{};
  CallHost<pdmodel::FontBox>(type3, &box);
  EXPECT_EQ(box.top, FixedFromInt(750));
  EXPECT_EQ(box.bottom, 0);
  FixedMatrix matrix{};
  // 0.001 · 65536 is 65.536; the host gives 66, the nearest step.
  CallHost<pdmodel::Type3FontMatrix>(type3, &matrix);
  EXPECT_EQ(matrix.a, 66) << "0.001 in 16.16";
  EXPECT_EQ(matrix.d, 66);
  // A Type3 font has no descendant font and no Type0 encoding name, so both calls return null.
  EXPECT_EQ(CallHost<pdmodel::DescendantFont>(type3), nullptr);
  EXPECT_EQ(CallHost<pdmodel::Type0EncodingName>(type3), nullptr);
}

TEST_F(FontEntriesTest, Type0FontsTranslateThroughToUnicodeOrTheirOrdering) {
  FontHandle gothic = Font("F4");
  FontHandle descendant = CallHost<pdmodel::DescendantFont>(gothic);
  ASSERT_NE(descendant, nullptr);
  // Asking twice gives the same descendant handle.
  EXPECT_EQ(CallHost<pdmodel::DescendantFont>(gothic), descendant);
  EXPECT_EQ(Name(descendant), "ABCDEF+Gothic");
  EXPECT_EQ(Text(CallHost<pdmodel::FontSubtype>(descendant)), "CIDFontType2");
  EXPECT_EQ(Metrics(descendant).capHeight, 859);
  EXPECT_STREQ(CallHost<pdmodel::Type0EncodingName>(gothic), "Identity-H");
  EXPECT_EQ(CallHost<pdmodel::FontCharSetKind>(gothic), 0);

  // Codes 1 and 0x0B translate to 'A' and 'b'. 0x99 has no mapping and gives a single unit 0, so
  // there is still one unit per code.
  EXPECT_EQ(ToUnicode(gothic, {0x00, 0x01, 0x00, 0x0B, 0x00, 0x99}),
            (std::vector<std::uint16_t>{'A', 'b', 0}));
  std::uint8_t out[5];
  const std::uint8_t bytes[] = {0x00, 0x01, 0x00, 0x02, 0x00, 0x0A};
  // Three codes need 6 bytes; a 5-byte buffer takes only the two whole units, 4 bytes.
  EXPECT_EQ(CallHost<pdmodel::FontToUnicode>(gothic, bytes, 6, out, 5), 4)
      << "whole units that fit";
  const std::uint8_t unmapped[] = {0x00, 0x99};
  // A string made only of unmapped codes needs nothing, unlike 0x99 among mapped codes above.
  EXPECT_EQ(CallHost<pdmodel::FontToUnicode>(gothic, unmapped, 2, nullptr, 0), 0);

  FontHandle mincho = Font("F5");
  EXPECT_STREQ(CallHost<pdmodel::Type0EncodingName>(mincho), "90ms-RKSJ-H");
  // Under 90ms-RKSJ-H the bytes 0x82 0xA0 form one two-byte code giving U+3042, and 0x41 is a
  // one-byte code giving 'A'.
  EXPECT_EQ(ToUnicode(mincho, {0x82, 0xa0, 0x41}), (std::vector<std::uint16_t>{0x3042, 'A'}));
}

class DecodingFontsTest : public FontEntriesTest {
 protected:
  // The same fixture, opened on another file.
  DecodingFontsTest() : FontEntriesTest(VESK_TEST_PDF_DIR "/decoding.pdf") {}

  // The names the font's own encoding gives, "" where it gives none.
  std::vector<std::string> OwnNames(FontHandle font) {
    const char* const* names = CallHost<pdmodel::FontOwnEncoding>(font);
    std::vector<std::string> out;
    // Null entries become empty strings so all 256 names can be compared as values after the array
    // is released.
    for (int code = 0; code < 256; ++code) out.push_back(names[code] != nullptr ? names[code] : "");
    CallHost<pdmodel::ReleaseFontOwnEncoding>(font, names);
    return out;
  }
};

TEST_F(DecodingFontsTest, ToUnicodeGivesEveryUnitOfAMapping) {
  FontHandle font = Font(0, "F1");  // maps only 1 ff, 2 ffi, 3 Th
  EXPECT_EQ(ToUnicode(font, {3, 'e', 2}), (std::vector<std::uint16_t>{'T', 'h', 0, 'f', 'f', 'i'}))
      << "each code's units in order, 0 for a code without a mapping";
  EXPECT_EQ(ToUnicode(font, {1}), (std::vector<std::uint16_t>{'f', 'f'}));
  const std::uint8_t unmapped[] = {'c', 'e'};
  EXPECT_EQ(CallHost<pdmodel::FontToUnicode>(font, unmapped, 2, nullptr, 0), 0)
      << "no code of the string has a mapping";
}

TEST_F(DecodingFontsTest, EmbeddedProgramsWithoutEncodingAnswerTheirBuiltInEncoding) {
  // Each page's font is named F followed by the page number plus one.
  for (int page : {4, 5, 7}) {  // Type1 symbolic and non-symbolic, symbolic TrueType
    SCOPED_TRACE(page);
    FontHandle font = Font(page, "F" + std::to_string(page + 1));
    ASSERT_EQ(CallHost<pdmodel::FontEncodingIndex>(font), kEncodingOwn);
    std::vector<std::string> names = OwnNames(font);
    EXPECT_EQ(names['A'], "C");
    EXPECT_EQ(names['D'], "eacute");
    EXPECT_EQ(names['E'], "") << "a code the program leaves alone";
  }
  FontHandle named = Font(2, "F3");  // an /Encoding dictionary: its Differences only
  EXPECT_EQ(CallHost<pdmodel::FontEncodingIndex>(named), kEncodingOwn);
  // With an /Encoding dictionary only its Differences give names, so code 65 gets none.
  EXPECT_EQ(OwnNames(named)[1], "fi");
  EXPECT_EQ(OwnNames(named)['A'], "");
}

}  // namespace
