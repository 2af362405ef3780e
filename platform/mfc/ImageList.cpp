#include "platform/mfc/ImageList.h"

#include "platform/mfc/Dialog.h"
#include "platform/win/BitmapResource.h"
#include "platform/win/ScreenDC.h"

// Creates the image list by measuring the bitmap resource once and cutting it into equal images.
bool CImageList::Create(unsigned bitmapId, int width, std::uint32_t /*maskColor*/) {
  // Reset first, so a failed Create leaves an empty list.
  count_ = width_ = height_ = 0;
  const GdiHandle bitmap = LoadBitmapResource(DialogResources(), bitmapId);
  if (bitmap == nullptr) return false;
  int bitmapWidth = 0, bitmapHeight = 0;
  const bool measured = GetBitmapDimensions(bitmap, &bitmapWidth, &bitmapHeight);
  // Only the dimensions are kept; the bitmap itself is released right away.
  DeleteGdiObject(bitmap);
  if (!measured || width <= 0 || bitmapWidth < width) return false;
  // A 100-pixel bitmap with width 16 gives 6 images; the last 4 columns are unused. The width
  // check above keeps this from dividing by zero.
  count_ = bitmapWidth / width;
  width_ = width;
  height_ = bitmapHeight;
  return true;
}
