// The pixels of a rendered graphic zone: format fields, pixel data and palette.
#pragma once

#include <cstdint>
#include <vector>

#include "model/LayoutElement.h"
#include "model/WideString.h"

// Colour kinds as the writers read them; kind 4 also has one sample per pixel.
enum ImageColorKind { COLOR_GRAY = 0, COLOR_RGB = 1, COLOR_CMYK = 2, COLOR_PALETTE = 3 };

class CPageImage : public CLayoutElement {
 public:
  CPageImage();
  CPageImage(const CPageImage&) = delete;
  CPageImage& operator=(const CPageImage&) = delete;

  // Keep a copy of the bytes; null bytes or size 0 leave no data. Answer 0 when memory ran out,
  // leaving no data, else 1.
  int SetData(const unsigned char* bytes, int size);
  int SetPalette(const std::uint32_t* entries, int count);
  const unsigned char* GetData(int* size = nullptr) const;
  const std::uint32_t* GetPalette(int* count = nullptr) const;

  // Bytes the pixels need with rows padded to the row alignment; 0 for a non-positive alignment,
  // negative dimensions, an unknown colour kind or a size beyond a signed 32-bit count.
  std::uint32_t GetDataSize() const;

  int GetType() const override { return ELEMENT_IMAGE; }
  // One debug line; debug builds also write the raw image to the file the name gives.
  void Dump(FILE* stream) const override;

  CWideString Name;
  int Width = 1;
  int Height = 1;
  int BitsPerComponent = 1;
  int ColorKind = COLOR_GRAY;
  int PaletteCount = 0;  // colours the format uses
  int RowAlignment = 8;  // in bits

 private:
  std::vector<unsigned char> data_;
  std::vector<std::uint32_t> palette_;
};
