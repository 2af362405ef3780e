#include "plugin/extract/JpegOutput.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string_view>
#include <vector>

#include "filters/BmpReader.h"
#include "filters/JpegWriter.h"
#include "platform/win/AtomicFile.h"

std::function<void(const std::string& name)> gJpegIntermediateMade;

namespace {

constexpr int kJpegQuality = 75;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A new file beside path for this run alone, open for writing and reading; null when none could be
// made. Its name is short whatever path's is, and goes at once: in a folder others may write,
// whatever they put there instead is never opened.
File MakeIntermediateBeside(const std::string& path) {
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  std::vector<char> name(folder.begin(), folder.end());
  for (char c : std::string(".veskXXXXXX")) name.push_back(c);
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (gJpegIntermediateMade) gJpegIntermediateMade(name.data());
  unlink(name.data());
  File file(fdopen(fd, "w+b"));
  if (file == nullptr) close(fd);
  return file;
}

// The file read from its start into the output, piece by piece.
bool CopyInto(CAtomicFile& output, std::FILE* file) {
  std::rewind(file);
  char piece[65536];
  while (const std::size_t read = std::fread(piece, 1, sizeof piece, file)) {
    if (!output.Append(std::string_view(piece, read))) return false;
  }
  return std::ferror(file) == 0;
}

bool WriteBytes(std::FILE* file, const COutputStream& stream) {
  return std::fwrite(stream.GetData(), 1, stream.GetSize(), file) == stream.GetSize() &&
         std::fflush(file) == 0;
}

}  // namespace

bool ConvertBmpFileToJpeg(std::FILE* bmp, std::FILE* jpeg) {
  std::rewind(bmp);
  CBmpReader reader;
  int width = 0, height = 0;
  const std::vector<std::uint8_t> pixels = reader.ReadBmp(bmp, &width, &height);
  if (reader.Status() != "OK" || pixels.empty()) return false;
  return WriteJpeg(jpeg, pixels.data(), width, height, true, kJpegQuality);
}

// The output is opened first, so a target that refuses it costs no conversion; the JPEG is made
// in a file of its own, so that a failed conversion puts nothing into a FIFO, and then copied into
// the output.
bool WriteBitmapAsJpeg(const std::string& path, const COutputStream& bitmap) {
  CAtomicFile jpeg(path);
  if (jpeg.Descriptor() < 0) {
    errno = jpeg.Error();
    return false;
  }
  errno = 0;
  const File bmpFile = MakeIntermediateBeside(path);
  const File jpegFile = bmpFile == nullptr ? nullptr : MakeIntermediateBeside(path);
  const bool converted = jpegFile != nullptr && WriteBytes(bmpFile.get(), bitmap) &&
                         ConvertBmpFileToJpeg(bmpFile.get(), jpegFile.get()) &&
                         CopyInto(jpeg, jpegFile.get());
  const int conversionError = errno != 0 ? errno : EIO;  // the conversion says no more
  if (converted && jpeg.Commit()) return true;
  errno = jpeg.Error() != 0 ? jpeg.Error() : conversionError;
  return false;
}
