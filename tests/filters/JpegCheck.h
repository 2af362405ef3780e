// Decoding a JPEG file with libjpeg for tests: its pixels, its frame type and its quantisation
// tables.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

struct DecodedJpeg {
  int width = 0, height = 0, components = 0;
  bool baseline = false;            // a start-of-frame 0 marker, not progressive or arithmetic
  bool standardTablesAt75 = false;  // the standard tables scaled to quality 75 (50 %)
  std::vector<std::uint8_t> pixels;
};

inline bool StandardTablesAt75(const jpeg_decompress_struct& info) {
  static const unsigned kLuminance[64] = {
      16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
      14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
      18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
      49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
  static const unsigned kChrominance[64] = {
      17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
      99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
      99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
  const unsigned* standard[2] = {kLuminance, kChrominance};
  for (int t = 0; t < (info.num_components == 1 ? 1 : 2); ++t) {
    if (info.quant_tbl_ptrs[t] == nullptr) return false;
    for (int i = 0; i < 64; ++i) {
      const unsigned scaled = (standard[t][i] * 50 + 50) / 100;
      if (info.quant_tbl_ptrs[t]->quantval[i] != (scaled < 1 ? 1 : scaled)) return false;
    }
  }
  return true;
}

inline DecodedJpeg DecodeJpeg(const std::string& path) {
  DecodedJpeg out;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return out;
  std::vector<std::uint8_t> bytes;
  for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
  std::fclose(file);
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) out.baseline = true;
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), bytes.size());
  jpeg_read_header(&info, TRUE);
  out.baseline = out.baseline && !info.progressive_mode && !info.arith_code;
  out.standardTablesAt75 = StandardTablesAt75(info);
  // Chroma is replicated, not interpolated across blocks, so a sharp colour edge on a block
  // boundary measures the encoder and not the decoder's smoothing.
  info.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.components = info.output_components;
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * out.components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row =
        &out.pixels[static_cast<std::size_t>(info.output_scanline) * out.width * out.components];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return out;
}

// Peak signal-to-noise ratio in decibels; 0 for samples of different counts.
inline double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return 0;
  double squares = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    squares += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
  if (squares == 0) return 99;
  return 10 * std::log10(255.0 * 255.0 / (squares / a.size()));
}
