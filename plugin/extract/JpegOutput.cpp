#include "plugin/extract/JpegOutput.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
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

bool WriteBitmapAsJpeg(const std::string& path, const COutputStream& bitmap) {
  const std::string bmpTemp = MakeTempBeside(path);
  if (bmpTemp.empty()) return false;
  CAtomicFile jpeg(path);
  const std::string jpegTemp = jpeg.TempPath();
  const bool converted =
      !jpegTemp.empty() && WriteBytes(bmpTemp, bitmap) && ConvertBmpFileToJpeg(bmpTemp, jpegTemp);
  std::remove(bmpTemp.c_str());
  return converted && jpeg.Commit();
}
