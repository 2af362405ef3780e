// Reading an uncompressed .bmp file (1, 4, 8 or 24 bits) into plain rows for the JPEG writer. The
// status tells why a read failed; it reads "OK" after a good read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CBmpReader {
 public:
  // Rows from the top, 3 bytes per pixel red, green, blue, no padding; empty on failure. A file of
  // width or height 0 reads as no pixels with the status "OK".
  std::vector<std::uint8_t> ReadBmpFile(const std::string& path, int* width, int* height);
  // The same from an open file at its start; the file is not closed.
  std::vector<std::uint8_t> ReadBmp(std::FILE* file, int* width, int* height);

  const std::string& Status() const { return status_; }

 private:
  bool ReadByte(std::uint8_t* byte);
  bool ReadValue(std::uint32_t* value, int bytes);
  bool ReadHeader();
  bool ReadPalette();
  bool SkipTo(std::uint64_t offset);
  bool RowsFitInFile() const;
  bool ReadRows(std::vector<std::uint8_t>& pixels);
  bool ReadPackedRow(std::uint8_t* row);
  bool Fail(const char* status);

  std::FILE* file_ = nullptr;
  std::string status_ = "OK";
  std::uint64_t count_ = 0;  // bytes read from the current file
  struct {
    std::uint32_t fileSize, reserved1, reserved2, bitsOffset, headerSize, width, height, planes,
        bits, compression, imageSize, xResolution, yResolution, colorsUsed, colorsImportant;
  } header_{};
  std::vector<std::uint8_t> palette_;  // red, green, blue per entry
};
