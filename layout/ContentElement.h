// The content items that stand between zone reconstruction and the writers, and the image item.
// Geometry is in inches except where a field says points.
#pragma once

#include "model/BaseObject.h"
#include "model/PageImage.h"

enum ContentKind { CONTENT_PARAGRAPH = 1, CONTENT_TABLE = 2, CONTENT_IMAGE = 3 };

class CContentElement : public CBaseObject {
 public:
  virtual int GetKind() const { return 0; }
};

class CContentImage : public CContentElement {
 public:
  CContentImage(float width, float height) : Width(width), Height(height) {}
  int GetKind() const override { return CONTENT_IMAGE; }

  float Width;
  float Height;
  CPageImage Image;  // filled by the graphic-zone renderer
};
