/*
 * Unit tests for the layout model's value types: font style equality and script look-ups, page
 * image sizing and its owned data and palette buffers, layout element bounds and relation lists,
 * phrase copying, text dumps, and deletion by page containers. Most tests are tables of inputs
 * with the exact expected result, and the dump tests capture output through DumpToString.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "model/FontStyle.h"
#include "model/PageContainer.h"
#include "model/PageImage.h"
#include "model/Phrase.h"
#include "tests/support/DumpText.h"
#include "tests/support/ValuePrinters.h"

namespace {

// Fixed phrase values with Id 7 as the last argument; the box is {1, 20, 30, 8} and the dump
// test's expected text depends on every value here.
CPhrase MakePhrase(CFontStyle* style, const char16_t* text = u"Ab", int type = TYPE_TEXT) {
  return CPhrase(1.0f, 90.0f, 0x0000FF, kNoColor, text, type, PHRASE_CJK, style, 12.5f,
                 {1, 20, 30, 8}, 7);
}

// Each change alters one field of an otherwise identical copy and must make IsEqual fail; changing
// only Id must not.
TEST(FontStyle, IsEqualComparesEveryFieldButTheId) {
  CFontStyle base;
  base.PdfName = "Times-Roman";
  base.FaceName = "Times New Roman";
  base.Kind = FONT_TYPE1;
  base.Flags = STYLE_SERIF;
  base.WidthUnit = 0.25f;
  base.Metric2 = 0.7f;
  base.Metric3 = 0.2f;
  base.Metric4 = 0.9f;
  base.ScriptIndex = 1;
  base.TopInset = 0.5f;
  base.BottomInset = 0.1f;
  const std::vector<std::pair<const char*, std::function<void(CFontStyle&)>>> changes = {
      {"pdf name", [](CFontStyle& s) { s.PdfName = "Times-Bold"; }},
      {"face name", [](CFontStyle& s) { s.FaceName = "Arial"; }},
      {"kind", [](CFontStyle& s) { s.Kind = FONT_TRUETYPE; }},
      {"flags", [](CFontStyle& s) { s.Flags |= STYLE_BOLD; }},
      {"width unit", [](CFontStyle& s) { s.WidthUnit = 0.26f; }},
      {"metric 2", [](CFontStyle& s) { s.Metric2 = 0; }},
      {"metric 3", [](CFontStyle& s) { s.Metric3 = 0; }},
      {"metric 4", [](CFontStyle& s) { s.Metric4 = 0; }},
      {"script", [](CFontStyle& s) { s.ScriptIndex = 14; }},
      {"top inset", [](CFontStyle& s) { s.TopInset = 0.6f; }},
      {"bottom inset", [](CFontStyle& s) { s.BottomInset = 0.2f; }},
  };
  for (const auto& [name, change] : changes) {
    CFontStyle other;
    other.CopyFrom(base);
    change(other);
    EXPECT_FALSE(base.IsEqual(other)) << name;
  }
  CFontStyle renumbered;
  renumbered.CopyFrom(base);
  renumbered.Id = 42;
  EXPECT_TRUE(base.IsEqual(renumbered));
}

// The argument to each look-up is returned for a script with no entry: indices 0, 21 and -1 all
// give back 1252 and 77 unchanged.
TEST(FontStyle, ScriptLookUps) {
  CFontStyle style;
  const struct {
    int script;
    int codePage;
    int charset;
  } cases[] = {{0, 1252, 77},  {1, 1252, 0},    {2, 1, 2},      {3, 2, 2},
               {14, 932, 128}, {18, 1361, 130}, {21, 1252, 77}, {-1, 1252, 77}};
  for (const auto& c : cases) {
    style.ScriptIndex = c.script;
    EXPECT_EQ(style.GetScriptCodePage(1252), c.codePage) << c.script;
    EXPECT_EQ(style.GetScriptCharset(77), c.charset) << c.script;
  }
}

// Each row is padded up to RowAlignment bits, e.g. 3 RGB pixels at 8 bits take 72 bits, rounded to
// 96 bits = 12 bytes, times 2 rows = 24; kind 4 counts one component per pixel, an unknown kind, a
// non-positive alignment or dimension, or a zero width gives 0.
TEST(PageImage, DataSize) {
  const struct {
    int width, height, bits, kind, alignment;
    std::uint32_t size;
  } cases[] = {
      {3, 2, 8, COLOR_RGB, 32, 24},
      {5, 1, 1, COLOR_GRAY, 8, 1},
      {1, 1, 1, COLOR_GRAY, 8, 1},
      {3, 1, 8, COLOR_CMYK, 32, 12},
      {5, 2, 8, COLOR_CMYK, 64, 48},
      {7, 3, 4, COLOR_PALETTE, 32, 12},
      {2, 2, 8, 4, 8, 4},
      {3, 2, 8, COLOR_RGB, 0, 0},
      {3, 2, 8, COLOR_RGB, -8, 0},
      {-3, 2, 8, COLOR_RGB, 32, 0},
      {3, -2, 8, COLOR_RGB, 32, 0},
      {3, 2, 8, 7, 32, 0},
      {39600, 56400, 8, COLOR_RGB, 32, 0},  // 33 x 47 inches at 1200 dpi: about 6.7 GB
      {9600, 13200, 8, COLOR_RGB, 32, 380160000},
      {0, 5, 8, COLOR_RGB, 32, 0},
  };
  for (const auto& c : cases) {
    CPageImage image;
    image.Width = c.width;
    image.Height = c.height;
    image.BitsPerComponent = c.bits;
    image.ColorKind = c.kind;
    image.RowAlignment = c.alignment;
    EXPECT_EQ(image.GetDataSize(), c.size) << c.width << "x" << c.height << " kind " << c.kind;
  }
  // The default colour kind counts one component per pixel, so the row is width x bits padded to
  // 32 bits, e.g. width 5 at 4 bits: (20 + 31) / 32 = 1 word = 4 bytes, times 3 rows = 12.
  for (int bits : {1, 4, 8, 24}) {
    for (int width = 1; width <= 33; ++width) {
      CPageImage image;
      image.Width = width;
      image.Height = 3;
      image.BitsPerComponent = bits;
      image.RowAlignment = 32;
      EXPECT_EQ(image.GetDataSize(), static_cast<std::uint32_t>((width * bits + 31) / 32 * 4 * 3))
          << bits << " bits, width " << width;
    }
  }
}

TEST(PageImage, KeepsCopiesOfDataAndPalette) {
  CPageImage image;
  int size = 0;
  // A fresh image already holds a one-byte data buffer.
  ASSERT_NE(image.GetData(&size), nullptr);
  EXPECT_EQ(size, 1);
  // A null source still returns 1 and leaves the image with no data and a size of 0.
  EXPECT_EQ(image.SetData(nullptr, 10), 1);
  EXPECT_EQ(image.GetData(&size), nullptr);
  EXPECT_EQ(size, 0);
  unsigned char bytes[3] = {1, 2, 3};
  EXPECT_EQ(image.SetData(bytes, 3), 1);
  // Changing the caller's array after SetData must not show, since the image keeps its own copy.
  bytes[0] = 9;
  EXPECT_EQ(image.GetData(&size)[0], 1);
  EXPECT_EQ(size, 3);
  const std::uint32_t palette[2] = {0xFF0000, 0x00FF00};
  int count = 0;
  EXPECT_EQ(image.GetPalette(&count), nullptr);
  EXPECT_EQ(image.SetPalette(palette, 2), 1);
  EXPECT_EQ(image.GetPalette(&count)[1], 0x00FF00u);
  EXPECT_EQ(count, 2);
  // A negative count clears the palette.
  EXPECT_EQ(image.SetPalette(palette, -1), 1);
  EXPECT_EQ(image.GetPalette(&count), nullptr);
}

// With no members the bounds become the null rectangle, overwriting the old box; with members they
// are the union, e.g. {100,300,120,290} and {5,10,15,2} give left 5, top 300, right 120, bottom 2.
TEST(LayoutElement, BoundsFromChildren) {
  CLayoutElement group, far({100, 300, 120, 290}, 1), near({5, 10, 15, 2}, 2);
  group.Box = {1, 1, 1, 1};
  group.UpdateBoundsFromChildren();
  EXPECT_TRUE(group.Box.IsRectNull());
  group.AddRelation(kMembers, &far);
  group.UpdateBoundsFromChildren();
  EXPECT_TRUE(SameRect(group.Box, far.Box));
  group.AddRelation(kMembers, &near);
  group.UpdateBoundsFromChildren();
  EXPECT_TRUE(SameRect(group.Box, {5, 300, 120, 2}));
}

// Adding an element twice keeps both entries, so RemoveRelation takes out the first a only and
// returns 1; a non-member returns 0 and leaves the list alone.
TEST(LayoutElement, Relations) {
  CLayoutElement group, a, b;
  group.AddRelation(kMembers, &a);
  group.AddRelation(kMembers, &b);
  group.AddRelation(kMembers, &a);
  EXPECT_EQ(group.RemoveRelation(kMembers, &a), 1);
  EXPECT_EQ(group.RemoveRelation(kMembers, &group), 0);
  CItemList members;
  members.AddTail(&group);
  // GetRelation replaces the list's contents, so the group put in beforehand is gone and only b
  // then a remain.
  group.GetRelation(kMembers, members);
  ASSERT_EQ(members.GetCount(), 2);
  EXPECT_EQ(members.GetHead(), &b);
  EXPECT_EQ(members.GetTail(), &a);

  CLayoutElement copy;
  copy.AddRelation(kMembers, &copy);
  group.Mark = MARK_HIDDEN;
  group.Id = 9;
  // CopyFrom replaces the copy's own self-relation with the group's two members and also copies
  // Mark and Id.
  copy.CopyFrom(group);
  copy.GetRelation(kMembers, members);
  EXPECT_EQ(members.GetCount(), 2);
  EXPECT_EQ(copy.Mark, MARK_HIDDEN);
  EXPECT_EQ(copy.Id, 9);
  group.ClearRelation(kMembers);
  copy.GetRelation(kMembers, members);
  EXPECT_EQ(members.GetCount(), 2);  // the copy's list is its own
  EXPECT_EQ(group.GetType(), ELEMENT_GROUP);
}

// A copy points at the same style object but its text buffer is separate, so appending to it
// leaves the original "Ab".
TEST(Phrase, CopySharesTheStyleAndOwnsItsText) {
  CFontStyle style;
  CPhrase phrase = MakePhrase(&style);
  phrase.Mark = MARK_INVISIBLE;
  CPhrase copy(phrase);
  EXPECT_EQ(copy.Style, &style);
  EXPECT_EQ(copy.Id, 7);
  EXPECT_EQ(copy.Mark, MARK_INVISIBLE);
  EXPECT_TRUE(SameRect(copy.Box, phrase.Box));
  EXPECT_EQ(copy.Flags, static_cast<std::uint32_t>(PHRASE_CJK));
  copy.Text += "c";
  EXPECT_EQ(std::u16string(phrase.Text.GetString()), u"Ab");
  EXPECT_EQ(copy.GetType(), ELEMENT_PHRASE);
}

// Text is dumped as four hex digits per UTF-16 unit, type 7 prints UNKNOWN, a group prints
// nothing, and an unnamed image prints an id of -1 and an empty name.
TEST(Dump, PhraseAndImageLines) {
  CFontStyle style;
  style.Id = 3;
  CPhrase phrase = MakePhrase(&style, u"A\u00E9", 7);
  phrase.TextColor = kUnknownColor;
  CPageImage image;
  image.Box = {0, 10, 20, 0};
  image.Name = "pic";
  CLayoutElement group;
  CPageImage unnamed;
  EXPECT_EQ(DumpToString([&](std::FILE* stream) {
              phrase.Dump(stream);
              group.Dump(stream);
              unnamed.Dump(stream);
            }),
            "\t\tPHRASE:[7,1.00,20.00,30.00,8.00,1.00,90.00,-2147483648,16777215,\"\\0041\\00e9\","
            "UNKNOWN,64,3,"
            "12.50];\n"
            "\t\tIMAGE:[-1,0.00,0.00,0.00,0.00,\"\"];\n");
  // Each known type constant must print its own name.
  const std::string text = DumpToString([&](std::FILE* stream) {
    for (int type : {TYPE_TEXT, TYPE_SPACE, TYPE_DOT, TYPE_DASH, TYPE_UNDERSCORE}) {
      MakePhrase(&style, u"", type).Dump(stream);
    }
  });
  for (const char* keyword :
       {",TYPE_TEXT,", ",TYPE_SPACE,", ",TYPE_DOT,", ",TYPE_DASH,", ",TYPE_UNDERSCORE,"}) {
    EXPECT_NE(text.find(keyword), std::string::npos) << keyword;
  }
}

// Dumping a named image writes its raw bytes to that path in debug builds only; the file holds a
// header of 32-bit fields starting with width 2 and height 1, then the palette entry and the four
// pixel bytes.
TEST(Dump, RawImageFileOnlyInDebugBuilds) {
  char folder[] = "/tmp/vesk-image-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string path = std::string(folder) + "/raw";
  CPageImage image;
  image.Name = path.c_str();
  image.Width = 2;
  image.Height = 1;
  image.BitsPerComponent = 8;
  const std::uint32_t palette[1] = {0x11223344};
  image.SetPalette(palette, 1);
  image.PaletteCount = 1;
  const unsigned char pixels[4] = {0xA, 0xB, 0xC, 0xD};
  image.SetData(pixels, 4);
  DumpToString([&](std::FILE* stream) { image.Dump(stream); });
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
#ifdef NDEBUG
  EXPECT_FALSE(file.is_open());
#else
  using namespace std::string_literals;
  EXPECT_EQ(bytes,
            "\2\0\0\0\1\0\0\0\x08\0\0\0\0\0\0\0\1\0\0\0\x08\0\0\0\x44\x33\x22\x11\xA\xB\xC\xD"s);
#endif
  // Removes the file and the temporary folder whether or not the dump wrote anything.
  unlink(path.c_str());
  rmdir(folder);
}

// The log is static because the local structs' destructors cannot reach the function's locals;
// RemoveAll deletes a container's styles then its phrases ("sp") and resets Resolution, and
// destroying CDocObjs deletes the remaining container's contents, adding a second "sp".
TEST(PageContainer, DeletesWhatItHolds) {
  static std::string log;
  struct LoggedStyle : CFontStyle {
    ~LoggedStyle() override { log += 's'; }
  };
  struct LoggedPhrase : CPhrase {
    explicit LoggedPhrase(CFontStyle* style) : CPhrase(MakePhrase(style)) {}
    ~LoggedPhrase() override { log += 'p'; }
  };
  log.clear();
  {
    CDocObjs objs;
    for (int page = 0; page < 2; ++page) {
      auto* container = new CPageContainer;
      auto* style = new LoggedStyle;
      container->FontStyles.AddTail(static_cast<CFontStyle*>(style));
      container->Phrases.AddTail(static_cast<CPhrase*>(new LoggedPhrase(style)));
      container->Resolution = 72;
      objs.PageContainers.AddTail(container);
    }
    auto* first = static_cast<CPageContainer*>(objs.PageContainers.GetHead());
    first->RemoveAll();
    EXPECT_EQ(first->Resolution, 0);
    EXPECT_TRUE(first->Phrases.IsEmpty());
    EXPECT_EQ(log, "sp");
  }
  EXPECT_EQ(log, "spsp");
}

}  // namespace
