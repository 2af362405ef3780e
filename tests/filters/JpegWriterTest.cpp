/*
 * Checks the JPEG writer by encoding a synthetic RGB picture and decoding it again with libjpeg
 * through the shared check helpers. The round trip compares size, component count, baseline frame
 * type, the quality-75 tables and a PSNR floor. The failure test expects false for null pixels,
 * zero sizes, an unopenable path and a width libjpeg rejects. Each test writes into its own
 * scratch folder.
 */
#include "filters/JpegWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "tests/filters/JpegCheck.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Coloured blocks on a white page with a grey gradient band: rows from the top, red, green, blue.
std::vector<std::uint8_t> TestPicture(int width, int height) {
  // Every byte starts at 255, so any pixel the rules below skip stays white; 64×48 gives 9216
  // bytes.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3, 255);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      if (y < 16 && x < 32) p[1] = p[2] = 0;              // red
      // This needs x ≥ 32, so the 32-wide grey picture gets no blue block at all.
      if (y >= 16 && y < 32 && x >= 32) p[0] = p[1] = 0;  // blue
      // Integer division never reaches 255: at width 64, x = 63 gives 63 * 255 / 64 = 251.
      if (y >= 32) p[0] = p[1] = p[2] = static_cast<std::uint8_t>(x * 255 / width);
    }
  }
  return rgb;
}

TEST(JpegWriterTest, WritesABaselineJpegCloseToThePixels) {
  ScratchFolder folder;
  const std::vector<std::uint8_t> picture = TestPicture(64, 48);
  const std::string path = folder.File("zone.jpg");
  // The true flag asks for colour, as the grey test with false and its single component shows, and
  // 75 is the quality the table check expects.
  ASSERT_TRUE(WriteJpegFile(path.c_str(), picture.data(), 64, 48, true, 75));
  const DecodedJpeg decoded = DecodeJpeg(path);
  EXPECT_EQ(decoded.width, 64);
  EXPECT_EQ(decoded.height, 48);
  EXPECT_EQ(decoded.components, 3);
  EXPECT_TRUE(decoded.baseline);
  EXPECT_TRUE(decoded.standardTablesAt75);
  // 30 dB allows a mean squared error of up to 255² / 10³ ≈ 65 per sample.
  EXPECT_GE(Psnr(picture, decoded.pixels), 30.0);
}

TEST(JpegWriterTest, GreyWritesOneComponentOfTheLuminance) {
  ScratchFolder folder;
  const std::vector<std::uint8_t> picture = TestPicture(32, 48);
  const std::string path = folder.File("grey.jpg");
  ASSERT_TRUE(WriteJpegFile(path.c_str(), picture.data(), 32, 48, false, 75));
  const DecodedJpeg decoded = DecodeJpeg(path);
  EXPECT_EQ(decoded.components, 1);
  std::vector<std::uint8_t> grey;
  // The reference luma is truncated by the cast and has one sample per pixel, so its length
  // matches the one-component decode that Psnr requires.
  for (std::size_t i = 0; i < picture.size(); i += 3)
    grey.push_back(static_cast<std::uint8_t>(0.299 * picture[i] + 0.587 * picture[i + 1] +
                                             0.114 * picture[i + 2]));
  EXPECT_GE(Psnr(grey, decoded.pixels), 30.0);
}

TEST(JpegWriterTest, FailuresAnswerFalse) {
  ScratchFolder folder;
  const std::vector<std::uint8_t> picture = TestPicture(8, 8);
  const std::string path = folder.File("out.jpg");
  EXPECT_FALSE(WriteJpegFile(path.c_str(), nullptr, 8, 8, true, 75));
  EXPECT_FALSE(WriteJpegFile(path.c_str(), picture.data(), 0, 8, true, 75));
  EXPECT_FALSE(WriteJpegFile(path.c_str(), picture.data(), 8, 0, true, 75));
  EXPECT_FALSE(
      WriteJpegFile(folder.File("missing/out.jpg").c_str(), picture.data(), 8, 8, true, 75));
  // A size the library refuses ends in its error procedure, which resumes in the writer.
  EXPECT_FALSE(WriteJpegFile(path.c_str(), picture.data(), 70000, 1, true, 75));
}

}  // namespace
