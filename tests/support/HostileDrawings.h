// Pages of 300 x 200 points whose drawing never ends or takes memory without bound, each in one
// engine call that no check inside the engine interrupts, or in a system decoder that allocates
// outside the engine's allocator; written out in the test, since some are large.
#pragma once

#include <zlib.h>

#include <string>
#include <vector>

#include "tests/support/HostilePdf.h"

namespace hostile {

inline std::string Deflated(const std::string& data) {
  uLongf size = compressBound(data.size());
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size,
            reinterpret_cast<const Bytef*>(data.data()), data.size(), Z_BEST_COMPRESSION);
  out.resize(size);
  return out;
}

inline std::string BigEndian(unsigned value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// A one-page document (objects 1 to 4) whose page has the resources and the contents; the objects
// after them follow, numbered from 5.
inline std::string OnePage(const std::string& resources, const std::string& contents,
                           const std::vector<std::string>& more = {}) {
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources << " + resources +
          " >> /Contents 4 0 R >>",
      Stream(contents)};
  bodies.insert(bodies.end(), more.begin(), more.end());
  return MakePdf(bodies);
}

// A free-form triangle mesh of 3 million triangles, each across the whole page, in a 30 KB file.
inline std::string MeshOfMillionsOfTriangles() {
  const unsigned corners[][2] = {{0, 0}, {65535, 0}, {0, 65535}, {65535, 65535}};
  std::string vertices;
  for (int i = 0; i < 3'000'002; ++i) {
    vertices += static_cast<char>(i < 3 ? 0 : 2);  // each vertex past the third a new triangle
    vertices += BigEndian(corners[i % 4][0], 2) + BigEndian(corners[i % 4][1], 2);
    vertices += BigEndian(0x2080C0u + static_cast<unsigned>(i % 2), 3);
  }
  return OnePage("/Shading << /M 5 0 R >>", "/M sh",
                 {Stream(Deflated(vertices),
                         " /Filter /FlateDecode /ShadingType 4 /ColorSpace /DeviceRGB"
                         " /BitsPerCoordinate 16 /BitsPerComponent 8 /BitsPerFlag 8"
                         " /Decode [0 300 0 200 0 1 0 1 0 1]")});
}

// A Type3 glyph as large as the page that fills itself with a tiling of 0.0001 point steps: the
// engine draws the glyph with a device of its own.
inline std::string Type3GlyphFillingWithATiling() {
  const std::string glyph = "0 0 d0 /Pattern cs /P scn 0 0 1000 1000 re f";
  const std::string tile = "0 0 1 rg 0 0 1 1 re f";
  return OnePage("/Font << /T 5 0 R >>", "BT /T 300 Tf 0 0 Td (a) Tj ET",
                 {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 "
                  "0.001 0 0] /CharProcs << /a 6 0 R >> /Encoding << /Differences [97 /a] >> "
                  "/FirstChar 97 /LastChar 97 /Widths [1000] /Resources << /Pattern << /P 7 0 R >> "
                  ">> >>",
                  Stream(glyph),
                  Stream(tile,
                         " /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 "
                         "1] /XStep 0.0001 /YStep 0.0001 /Resources << >>")});
}

// A function shading across the page whose PostScript function runs 4 million operators at each
// point the engine samples.
inline std::string LongPostScriptFunctionShading() {
  std::string program = "{ pop pop";
  for (int i = 0; i < 2'000'000; ++i) program += " 1 pop";
  program += " 0.2 0.5 0.8 }";
  return OnePage("/Shading << /S 5 0 R >>", "q 300 0 0 200 0 0 cm /S sh Q",
                 {"<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Function 6 0 R >>",
                  Stream(Deflated(program),
                         " /Filter /FlateDecode /FunctionType 4 /Domain [0 1 0 "
                         "1] /Range [0 1 0 1 0 1]")});
}

// The page draws image (object 5) across itself.
inline std::string PageDrawingImage(const std::string& image) {
  return OnePage("/XObject << /I 5 0 R >>", "q 300 0 0 200 0 0 cm /I Do Q", {image});
}

// A grey progressive JPEG declaring 20,000 x 20,000 pixels in 100 bytes: the decoder asks for
// every coefficient of the image (800 MB) before its first scan.
inline std::string ProgressiveJpegOf20000Square() {
  const auto segment = [](unsigned marker, const std::string& body) {
    return BigEndian(marker, 2) + BigEndian(static_cast<unsigned>(body.size() + 2), 2) + body;
  };
  const std::string jpeg =
      BigEndian(0xFFD8, 2) + segment(0xFFDB, std::string(1, '\0') + std::string(64, '\1')) +
      segment(0xFFC2, "\x08" + BigEndian(20000, 2) + BigEndian(20000, 2) + "\x01\x01\x11" +
                          std::string(1, '\0')) +
      segment(0xFFC4,
              std::string(1, '\0') + "\x01" + std::string(15, '\0') + std::string(1, '\0')) +
      segment(0xFFDA, std::string("\x01\x01", 2) + std::string(4, '\0')) + std::string(8, '\0') +
      BigEndian(0xFFD9, 2);
  return PageDrawingImage(Stream(jpeg,
                                 " /Type /XObject /Subtype /Image /Width 20000 /Height 20000 "
                                 "/ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /DCTDecode"));
}

// A grey JPEG 2000 codestream of one tile declaring 20,000 x 20,000 pixels in 90 bytes: the
// decoder allocates the tile's samples (1.6 GB) before it reads them.
inline std::string Jpeg2000Of20000Square() {
  const auto segment = [](unsigned marker, const std::string& body) {
    return BigEndian(marker, 2) + BigEndian(static_cast<unsigned>(body.size() + 2), 2) + body;
  };
  const std::string size = BigEndian(20000, 4);
  const std::string j2k =
      BigEndian(0xFF4F, 2) +
      segment(0xFF51, BigEndian(0, 2) + size + size + BigEndian(0, 4) + BigEndian(0, 4) + size +
                          size + BigEndian(0, 4) + BigEndian(0, 4) + BigEndian(1, 2) +
                          "\x07\x01\x01") +
      segment(0xFF52, std::string("\0\0\0\x01\0\x05\x04\x04\0\x01", 10)) +
      segment(0xFF5C, "\x40" + std::string(16, '\x48')) +
      segment(0xFF90, BigEndian(0, 2) + BigEndian(0, 4) + std::string("\0\x01", 2)) +
      BigEndian(0xFF93, 2) + std::string(8, '\0') + BigEndian(0xFFD9, 2);
  return PageDrawingImage(Stream(j2k,
                                 " /Type /XObject /Subtype /Image /Width 20000 /Height 20000 "
                                 "/ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /JPXDecode"));
}

}  // namespace hostile
