// A graphic zone's image as an RTF picture: the packed bitmap as hex, sized to the zone and scaled
// against 96 pixels per inch.
#include "filters/ImageDib.h"
#include "filters/RTFParts.h"
#include "layout/CutToInt.h"

namespace {

// The mean of the two scale percentages against 96 pixels per inch.
int PictureScale(const CContentImage& item) {
  const float vertical = item.Height / (static_cast<float>(item.Image.Height) / 96) * 100;
  const float horizontal = item.Width / (static_cast<float>(item.Image.Width) / 96) * 100;
  return CutToInt((vertical + horizontal) * 0.5f + 0.5f);
}

std::string HexText(const std::vector<unsigned char>& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex(bytes.size() * 2, '0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    hex[2 * i] = kDigits[bytes[i] >> 4];
    hex[2 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
  return hex;
}

}  // namespace

void WriteRTFPicture(const CContentImage& item, COutputStream& stream) {
  const std::optional<ImageDib> dib = PackImageAsDib(item.Image);
  if (!dib) return;
  const int scale = PictureScale(item);
  stream.Write("{\\*\\shppict {\\pict\\dibitmap0");
  WriteNumber(stream, "\\wbmbitspixel", dib->bitsPerPixel);
  WriteNumber(stream, "\\wbmplanes", 1);
  WriteNumber(stream, "\\wbmwidthbytes", static_cast<int>(dib->stride));
  WriteNumber(stream, "\\picw", item.Image.Width);
  WriteNumber(stream, "\\pich", item.Image.Height);
  WriteNumber(stream, "\\picwgoal", Twips(item.Width));
  WriteNumber(stream, "\\pichgoal", Twips(item.Height));
  WriteNumber(stream, "\\picscalex", scale);
  WriteNumber(stream, "\\picscaley", scale);
  stream.Write(" ");
  stream.Write(HexText(dib->bytes));
  stream.Write("}}{\\par}");
}
