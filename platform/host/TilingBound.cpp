/*
 * Wraps a MuPDF device so that every call passes through to it unchanged, except the start of a
 * tile. There the wrapper estimates the work the draw device will do for that tile and throws
 * FZ_ERROR_ABORT past kTilingWorkBound or at kTilingDepthBound open tiles. It keeps a stack of
 * scopes: the output box first, then the device-space view of each open tile. A nested tile's work
 * is therefore judged only over what its enclosing tile covers. Hints and flags are copied from
 * the target, so the engine treats the wrapper as it would the target.
 */
#include "platform/host/TilingBound.h"

#include <algorithm>
#include <cmath>

namespace {

struct TilingBoundDevice {
  // Must stay the first member, because fz_new_derived_device allocates the whole struct and Bound
  // casts the fz_device pointer back to it.
  fz_device super;
  fz_device* target;
  int tilings;                            // open now
  // One slot more than the depth bound, since scopes[0] holds the box and each open tile adds one.
  fz_rect scopes[kTilingDepthBound + 1];  // where drawing lands: the box, then each open tile
};

TilingBoundDevice& Bound(fz_device* dev) { return *reinterpret_cast<TilingBoundDevice*>(dev); }

fz_device* Target(fz_device* dev) { return Bound(dev).target; }

double Pixels(fz_rect r) {
  // Widened to double before subtracting so large coordinates keep their precision; a 100 by 50
  // rect gives 5000.
  return fz_is_empty_rect(r) ? 0 : (double{r.x1} - r.x0) * (double{r.y1} - r.y0);
}

// The draw device paints a copy of the tile at every step over the area (pattern space) that falls
// within the scope (device space).
double TilingWork(fz_rect area, fz_rect view, float xstep, float ystep, fz_matrix ctm,
                  fz_rect scope) {
  // The tile area in device space, cut to the scope: only this part is painted.
  const fz_rect painted = fz_intersect_rect(fz_transform_rect(area, ctm), scope);
  if (fz_is_empty_rect(painted)) return 0;
  // Mapped back into pattern space and cut to the area, so the steps it spans can be counted.
  const fz_rect tiled = fz_intersect_rect(fz_transform_rect(painted, fz_invert_matrix(ctm)), area);
  // One copy per whole step plus one for a partly covered edge; a width of 100 with xstep 30 gives
  // ceil(3.33) + 1 = 5. A zero step makes this infinite, or NaN when the width is also zero, and
  // both fail the test in BeginTile.
  const double across = std::ceil((double{tiled.x1} - tiled.x0) / std::fabs(xstep)) + 1;
  const double down = std::ceil((double{tiled.y1} - tiled.y0) / std::fabs(ystep)) + 1;
  // One copy's cost is the tile's device area, capped at the painted area.
  const double tile = std::min(Pixels(fz_transform_rect(view, ctm)), Pixels(painted));
  // For example, 5 by 4 steps of a 100-unit tile cost 20 × (kCopyCost + 100).
  return across * down * (kCopyCost + tile);
}

int BeginTile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep, float ystep,
              fz_matrix ctm, int id) {
  fz_device* target = Target(dev);
  TilingBoundDevice& d = Bound(dev);
  // Judged against the innermost open scope, so nested tiles count only within their enclosing
  // tile.
  const double work = TilingWork(area, view, xstep, ystep, ctm, d.scopes[d.tilings]);
  // Written as !(work <= bound) so that a NaN work is refused too. The depth test keeps the
  // ++tilings below within scopes.
  if (!(work <= kTilingWorkBound) || d.tilings == kTilingDepthBound)  // NaN too
    fz_throw(ctx, FZ_ERROR_ABORT, "tiling beyond bounds");
  // The scope is pushed only after the target has begun the tile, so a throw from the target
  // leaves the stack as it was.
  const int cached = fz_begin_tile_id(ctx, target, area, view, xstep, ystep, ctm, id);
  // Tiles opened inside this one are judged over its view in device space.
  d.scopes[++d.tilings] = fz_transform_rect(view, ctm);
  return cached;
}

void EndTile(fz_context* ctx, fz_device* dev) {
  // The target ends its tile first. The count drops only while above zero, so an unmatched end
  // never goes below the box.
  fz_end_tile(ctx, Target(dev));
  TilingBoundDevice& d = Bound(dev);
  if (d.tilings > 0) --d.tilings;
}

void InstallForwarders(fz_device& dev) {
  // Closing the wrapper closes the target device as well.
  dev.close_device = [](fz_context* ctx, fz_device* dev) {
    fz_close_device(ctx, Bound(dev).target);
  };
  dev.fill_path = [](fz_context* ctx, fz_device* dev, const fz_path* path, int evenOdd,
                     fz_matrix ctm, fz_colorspace* cs, const float* color, float alpha,
                     fz_color_params params) {
    fz_fill_path(ctx, Target(dev), path, evenOdd, ctm, cs, color, alpha, params);
  };
  dev.stroke_path = [](fz_context* ctx, fz_device* dev, const fz_path* path,
                       const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* cs,
                       const float* color, float alpha, fz_color_params params) {
    fz_stroke_path(ctx, Target(dev), path, stroke, ctm, cs, color, alpha, params);
  };
  dev.clip_path = [](fz_context* ctx, fz_device* dev, const fz_path* path, int evenOdd,
                     fz_matrix ctm, fz_rect scissor) {
    fz_clip_path(ctx, Target(dev), path, evenOdd, ctm, scissor);
  };
  dev.clip_stroke_path = [](fz_context* ctx, fz_device* dev, const fz_path* path,
                            const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
    fz_clip_stroke_path(ctx, Target(dev), path, stroke, ctm, scissor);
  };
  dev.fill_text = [](fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
                     fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
    fz_fill_text(ctx, Target(dev), text, ctm, cs, color, alpha, params);
  };
  dev.stroke_text = [](fz_context* ctx, fz_device* dev, const fz_text* text,
                       const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* cs,
                       const float* color, float alpha, fz_color_params params) {
    fz_stroke_text(ctx, Target(dev), text, stroke, ctm, cs, color, alpha, params);
  };
  dev.clip_text = [](fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
                     fz_rect scissor) { fz_clip_text(ctx, Target(dev), text, ctm, scissor); };
  dev.clip_stroke_text = [](fz_context* ctx, fz_device* dev, const fz_text* text,
                            const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
    fz_clip_stroke_text(ctx, Target(dev), text, stroke, ctm, scissor);
  };
  dev.ignore_text = [](fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
    fz_ignore_text(ctx, Target(dev), text, ctm);
  };
  dev.fill_shade = [](fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha,
                      fz_color_params params) {
    fz_fill_shade(ctx, Target(dev), shade, ctm, alpha, params);
  };
  dev.fill_image = [](fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha,
                      fz_color_params params) {
    fz_fill_image(ctx, Target(dev), image, ctm, alpha, params);
  };
  dev.fill_image_mask = [](fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                           fz_colorspace* cs, const float* color, float alpha,
                           fz_color_params params) {
    fz_fill_image_mask(ctx, Target(dev), image, ctm, cs, color, alpha, params);
  };
  dev.clip_image_mask = [](fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                           fz_rect scissor) {
    fz_clip_image_mask(ctx, Target(dev), image, ctm, scissor);
  };
  dev.pop_clip = [](fz_context* ctx, fz_device* dev) { fz_pop_clip(ctx, Target(dev)); };
  dev.begin_mask = [](fz_context* ctx, fz_device* dev, fz_rect area, int luminosity,
                      fz_colorspace* cs, const float* backdrop, fz_color_params params) {
    fz_begin_mask(ctx, Target(dev), area, luminosity, cs, backdrop, params);
  };
  dev.end_mask = [](fz_context* ctx, fz_device* dev) { fz_end_mask(ctx, Target(dev)); };
  dev.begin_group = [](fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* cs,
                       int isolated, int knockout, int blendMode, float alpha) {
    fz_begin_group(ctx, Target(dev), area, cs, isolated, knockout, blendMode, alpha);
  };
  dev.end_group = [](fz_context* ctx, fz_device* dev) { fz_end_group(ctx, Target(dev)); };
  // These two are the only callbacks that do more than forward.
  dev.begin_tile = &BeginTile;
  dev.end_tile = &EndTile;
  dev.render_flags = [](fz_context* ctx, fz_device* dev, int set, int clear) {
    fz_render_flags(ctx, Target(dev), set, clear);
  };
  dev.set_default_colorspaces = [](fz_context* ctx, fz_device* dev, fz_default_colorspaces* cs) {
    fz_set_default_colorspaces(ctx, Target(dev), cs);
  };
  dev.begin_layer = [](fz_context* ctx, fz_device* dev, const char* name) {
    fz_begin_layer(ctx, Target(dev), name);
  };
  dev.end_layer = [](fz_context* ctx, fz_device* dev) { fz_end_layer(ctx, Target(dev)); };
}

}  // namespace

fz_device* NewTilingBoundDevice(fz_context* ctx, fz_device* target, fz_irect box) {
  // fz_new_derived_device allocates a zeroed TilingBoundDevice, so tilings starts at 0 and the box
  // is the current scope.
  TilingBoundDevice* d = fz_new_derived_device(ctx, TilingBoundDevice);
  d->target = target;
  // The output box is the outermost scope; tiling outside it counts for no work.
  d->scopes[0] = fz_rect_from_irect(box);
  // The engine reads what the device asks for from the device it runs.
  d->super.hints = target->hints;
  d->super.flags = target->flags;
  // The target is neither kept nor dropped here, so the caller must keep it alive for as long as
  // this device is used.
  InstallForwarders(d->super);
  return &d->super;
}
