// Image XObjects of content about to be collected: the engine loads an image drawn by Do before it
// says where, decoding some kinds (JPEG 2000) whole at once, whatever size they declare. The
// collection keeps nothing of an image but where it is drawn, so the content runs over its
// resources with each image XObject replaced by one stand-in form, which the collector reports as
// the image's unit square; no image is loaded.
#pragma once

#include <mupdf/pdf.h>

#include <memory>

class ImageStandIns {
 public:
  // Raises kErrNoMemory when memory ran out, kErrMissingObject when the engine fails otherwise.
  ImageStandIns(fz_context* ctx, pdf_document* doc, pdf_obj* resources);
  ImageStandIns(const ImageStandIns&) = delete;
  ImageStandIns& operator=(const ImageStandIns&) = delete;

  // The resources to run the content over: those given when they hold no image XObject.
  pdf_obj* Resources() const { return replaced_ != nullptr ? replaced_.get() : resources_; }
  // Whether a form the engine draws stands in for an image.
  bool IsStandIn(pdf_obj* form) const { return form != nullptr && form == standIn_.get(); }
  // A Type3 font without resources of its own takes those it was first loaded with, and the engine
  // keeps it for drawings too: one loaded in the run gets the real ones back.
  void GiveBackResources(pdf_font_desc* font) const;

 private:
  struct Drop {
    fz_context* ctx;
    void operator()(pdf_obj* object) const { pdf_drop_obj(ctx, object); }
  };

  pdf_obj* resources_;  // borrowed
  std::unique_ptr<pdf_obj, Drop> standIn_;
  std::unique_ptr<pdf_obj, Drop> replaced_;  // null when no image was replaced
};
