// An image list: images of one size cut side by side from a bitmap resource of the dialogs'
// resource module.
#pragma once

#include <cstdint>

class CImageList {
 public:
  // Cuts the bitmap into images width pixels wide (as high as the bitmap); false when the bitmap is
  // missing, unreadable or narrower than one image. The mask colour is taken as the platform takes
  // it and not drawn here.
  bool Create(unsigned bitmapId, int width, std::uint32_t maskColor);
  int ImageCount() const { return count_; }
  int ImageWidth() const { return width_; }
  int ImageHeight() const { return height_; }

 private:
  int count_ = 0;
  int width_ = 0;
  int height_ = 0;
};
