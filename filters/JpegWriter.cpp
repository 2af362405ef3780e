/*
 * Writes RGB or grey rows as a JPEG through libjpeg. WriteJpegFile opens the file and hands it to
 * WriteJpeg. WriteJpeg converts to grey when asked and passes the rows to Compress. Library errors
 * reach JpegErrorExit, which formats the message and long-jumps back to the resume point set in
 * Compress, so a failure becomes a false answer instead of the library's default exit.
 */
#include "filters/JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "platform/win/StopRequest.h"

namespace {

struct JpegErrorManager {
  // standard must stay the first member, because JpegErrorExit casts the library's err pointer,
  // which points at standard, back to the whole struct.
  jpeg_error_mgr standard;
  std::jmp_buf resume;
  char message[JMSG_LENGTH_MAX];
};

// Runs the library between a resume point and its end; nothing here has a destructor, so the jump
// from JpegErrorExit skips none.
bool Compress(std::FILE* file, const std::uint8_t* rows, int width, int height, int components,
              int quality) {
  jpeg_compress_struct compressor;
  JpegErrorManager errors;
  compressor.err = jpeg_std_error(&errors.standard);
  // This is set after jpeg_std_error, which fills in the default handlers; that order keeps this
  // handler from being overwritten.
  errors.standard.error_exit = &JpegErrorExit;
  // setjmp answers 0 when first called and nonzero when JpegErrorExit jumps back here.
  if (setjmp(errors.resume) != 0) {
    jpeg_destroy_compress(&compressor);
    return false;
  }
  jpeg_create_compress(&compressor);
  jpeg_stdio_dest(&compressor, file);
  compressor.image_width = static_cast<JDIMENSION>(width);
  compressor.image_height = static_cast<JDIMENSION>(height);
  compressor.input_components = components;
  compressor.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&compressor);
  // Passing TRUE forces the quantisation tables to baseline values.
  jpeg_set_quality(&compressor, quality, TRUE);
  jpeg_start_compress(&compressor, TRUE);
  const std::size_t stride = static_cast<std::size_t>(width) * components;
  while (compressor.next_scanline < compressor.image_height) {
    if (StopRequested()) {
      jpeg_destroy_compress(&compressor);
      return false;
    }
    // next_scanline advances with each written row. The cast only satisfies the library's
    // non-const row type.
    JSAMPROW row = const_cast<std::uint8_t*>(rows + compressor.next_scanline * stride);
    jpeg_write_scanlines(&compressor, &row, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  // Flushing surfaces buffered write errors here rather than at close.
  return std::fflush(file) == 0 && std::ferror(file) == 0;
}

}  // namespace

void JpegErrorExit(jpeg_common_struct* compressor) {
  auto* errors = reinterpret_cast<JpegErrorManager*>(compressor->err);
  errors->standard.format_message(compressor, errors->message);
  std::longjmp(errors->resume, 1);
}

bool WriteJpegFile(const char* path, const std::uint8_t* pixels, int width, int height, bool colour,
                   int quality) {
  if (pixels == nullptr || width <= 0 || height <= 0) return false;
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = WriteJpeg(file, pixels, width, height, colour, quality);
  // fclose runs even after a failed write, so the file is never left open.
  return std::fclose(file) == 0 && written;
}

bool WriteJpeg(std::FILE* file, const std::uint8_t* pixels, int width, int height, bool colour,
               int quality) {
  if (pixels == nullptr || width <= 0 || height <= 0) return false;
  if (colour) return Compress(file, pixels, width, height, 3, quality);
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < grey.size(); ++i) {
    const std::uint8_t* p = pixels + 3 * i;
    // The channels are weighted and truncated: pure red 255 gives 0.299 * 255 = 76.245, stored as
    // 76.
    grey[i] = static_cast<std::uint8_t>(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]);
  }
  return Compress(file, grey.data(), width, height, 1, quality);
}
