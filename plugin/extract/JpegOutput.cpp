#include "plugin/extract/JpegOutput.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "filters/BmpReader.h"
#include "filters/JpegWriter.h"
#include "platform/win/AtomicFile.h"

namespace {

constexpr int kJpegQuality = 75;

// A new empty file beside path, made only for this run; empty when none could be made.
std::string MakeTempBeside(const std::string& path) {
  std::vector<char> name(path.begin(), path.end());
  for (char c : std::string(".XXXXXX")) name.push_back(c);
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return {};
  close(fd);
  return name.data();
}

// The file at path read into the output, piece by piece.
bool CopyInto(CAtomicFile& output, const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (file == nullptr) return false;
  char piece[65536];
  while (const std::size_t read = std::fread(piece, 1, sizeof piece, file.get())) {
    if (!output.Append(std::string_view(piece, read))) return false;
  }
  return std::ferror(file.get()) == 0;
}

bool WriteBytes(const std::string& path, const COutputStream& stream) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  return file != nullptr &&
         std::fwrite(stream.GetData(), 1, stream.GetSize(), file.get()) == stream.GetSize() &&
         std::fclose(file.release()) == 0;
}

}  // namespace

bool ConvertBmpFileToJpeg(const std::string& bmpPath, const std::string& jpegPath) {
  CBmpReader reader;
  int width = 0, height = 0;
  const std::vector<std::uint8_t> pixels = reader.ReadBmpFile(bmpPath, &width, &height);
  if (reader.Status() != "OK" || pixels.empty()) return false;
  return WriteJpegFile(jpegPath.c_str(), pixels.data(), width, height, true, kJpegQuality);
}

// The output is opened first, so a target that refuses it costs no conversion; the JPEG is made
// in a file of its own, as the writer needs a name, and then copied into the output.
bool WriteBitmapAsJpeg(const std::string& path, const COutputStream& bitmap) {
  CAtomicFile jpeg(path);
  if (jpeg.Descriptor() < 0) {
    errno = jpeg.Error();
    return false;
  }
  errno = 0;
  const std::string bmpTemp = MakeTempBeside(path);
  const std::string jpegTemp = bmpTemp.empty() ? std::string() : MakeTempBeside(path);
  const bool converted = !jpegTemp.empty() && WriteBytes(bmpTemp, bitmap) &&
                         ConvertBmpFileToJpeg(bmpTemp, jpegTemp) && CopyInto(jpeg, jpegTemp);
  const int conversionError = errno != 0 ? errno : EIO;  // the conversion says no more
  if (!bmpTemp.empty()) std::remove(bmpTemp.c_str());
  if (!jpegTemp.empty()) std::remove(jpegTemp.c_str());
  if (converted && jpeg.Commit()) return true;
  errno = jpeg.Error() != 0 ? jpeg.Error() : conversionError;
  return false;
}
