/*
 * Opens a one-page test PDF through the engine's context and counts its pages, failing with the
 * engine's message if it throws.
 */
#include <gtest/gtest.h>

#include "platform/host/PdfEngine.h"

namespace {

TEST(PdfEngineTest, OpensASmallPdf) {
  PdfEngine engine;
  fz_context* ctx = engine.Context();
  fz_document* doc = nullptr;
  // Starts at -1 so that a run which never counts the pages cannot pass as 1.
  int pages = -1;
  fz_try(ctx) {
    doc = fz_open_document(ctx, VESK_TEST_PDF_DIR "/hello.pdf");
    pages = fz_count_pages(ctx, doc);
  }
  // The document is dropped whether opening and counting succeeded or threw.
  fz_always(ctx) { fz_drop_document(ctx, doc); }
  fz_catch(ctx) { FAIL() << fz_caught_message(ctx); }
  EXPECT_EQ(pages, 1);
}

}  // namespace
