#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/win/FontFile.h"

namespace {

struct Library {
  FT_Library library = nullptr;
  Library() { FT_Init_FreeType(&library); }
  ~Library() { FT_Done_FreeType(library); }
};

// What a face shows after its last glyph's outline is loaded: that needs pieces from all over the
// file.
std::string Describe(FT_Face face) {
  std::string text = std::string(face->family_name) + "/" + face->style_name + " " +
                     std::to_string(face->num_glyphs) + " " + std::to_string(face->style_flags);
  const FT_UInt last = static_cast<FT_UInt>(face->num_glyphs - 1);
  if (FT_Load_Glyph(face, last, FT_LOAD_NO_SCALE) == 0) {
    text += " " + std::to_string(face->glyph->outline.n_points) + " " +
            std::to_string(face->glyph->metrics.horiAdvance);
  }
  return text;
}

// Read through our own stream, a Type1 font parsed in small pieces and a large TrueType font read
// table by table give the same face as FreeType's own file reading.
TEST(FontFileTest, WindowedReadsGiveTheSameFace) {
  const char* const files[] = {"/usr/share/fonts/type1/urw-base35/C059-Bold.t1",
                               "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  Library freeType;
  int opened = 0;
  for (const char* file : files) {
    if (!std::filesystem::exists(file)) continue;
    FT_Face own = nullptr;
    FT_Face theirs = nullptr;
    ASSERT_EQ(OpenFontFile(freeType.library, file, 0, &own), 0) << file;
    ASSERT_EQ(FT_New_Face(freeType.library, file, 0, &theirs), 0) << file;
    EXPECT_EQ(Describe(own), Describe(theirs)) << file;
    FT_Done_Face(own);
    FT_Done_Face(theirs);
    ++opened;
  }
  if (opened == 0) GTEST_SKIP() << "none of the font files is installed";
  FT_Face none = nullptr;
  EXPECT_NE(OpenFontFile(freeType.library, "/nonexistent/font.ttf", 0, &none), 0);
}

}  // namespace
