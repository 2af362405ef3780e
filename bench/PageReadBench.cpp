// Reads every page of one PDF with the page reader, and extracts the same file with pdftotext
// -layout and mutool draw -F txt, in one run, each reported per page. The floor beside them: MuPDF
// interpreting every page onto a device that does nothing (fonts loaded, glyphs placed, nothing
// kept).
#include <benchmark/benchmark.h>
#include <mupdf/fitz.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/PageContainer.h"
#include "model/PageReading.h"
#include "reader/PageContentReader.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

// The PDF path from the command line, set in main before any benchmark runs; every benchmark reads
// it.
std::string gPdf;
// Set by ReadAllPages. RunTool's pages/s uses it, so that counter reflects the file only when
// ReadPages ran earlier in the same run; otherwise it stays 0.
int gPages = 0;

void ReadAllPages(benchmark::State& state) {
  TestHost host;
  TestDocument pdf(gPdf);
  // Opening and counting happen outside the timed loop, so only the page reads are measured.
  gPages = CallHost<pdmodel::PageCount>(pdf.doc());
  for (auto _ : state) {
    for (int page = 0; page < gPages; ++page) {
      // A fresh result for each page, so every read starts empty and the result's destruction is
      // timed too.
      CDocObjs result;
      ReadPageContents(pdf.doc(), page, page, &result, kReadZoneOptions, kReadGraphicsCap);
      // Using the count keeps the read from being optimised away.
      benchmark::DoNotOptimize(result.PageContainers.GetCount());
    }
  }
  // The rate multiplies by iterations and divides by elapsed time: 40 pages, 10 iterations in 2 s
  // gives 200 pages/s.
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(gPages),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

void InterpretOnly(benchmark::State& state) {
  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  fz_register_document_handlers(ctx);
  fz_document* doc = fz_open_document(ctx, gPdf.c_str());
  const int pages = fz_count_pages(ctx, doc);
  for (auto _ : state) {
    for (int index = 0; index < pages; ++index) {
      fz_page* page = fz_load_page(ctx, doc, index);
      // A device of the base size has no callbacks, so the page is interpreted and its glyphs
      // placed but nothing is recorded.
      fz_device* nothing = fz_new_device_of_size(ctx, sizeof(fz_device));
      fz_run_page(ctx, page, nothing, fz_identity, nullptr);
      fz_close_device(ctx, nothing);
      fz_drop_device(ctx, nothing);
      fz_drop_page(ctx, page);
    }
  }
  // Uses the document's own page count, not gPages, so this benchmark's rate does not depend on
  // ReadPages.
  state.counters["pages/s"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
  fz_drop_document(ctx, doc);
  fz_drop_context(ctx);
}

void RunTool(benchmark::State& state, const std::string& command) {
  for (auto _ : state) {
    // Each iteration starts the whole tool, so its process start-up and its own opening of the
    // file are timed; a non-zero exit marks the benchmark as errored.
    if (std::system(command.c_str()) != 0) state.SkipWithError(("failed: " + command).c_str());
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(gPages),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

void Pdftotext(benchmark::State& state) {
  RunTool(state, "pdftotext -layout '" + gPdf + "' /dev/null");
}
void MutoolText(benchmark::State& state) {
  RunTool(state, "mutool draw -q -F txt -o /dev/null '" + gPdf + "' 2>/dev/null");
}

}  // namespace

int main(int argc, char** argv) {
  // Initialize removes the options it recognises from argv, leaving the PDF at argv[1].
  benchmark::Initialize(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: page_read_bench [benchmark options] FILE.pdf\n");
    return 2;
  }
  gPdf = argv[1];
  // Wall-clock time, because the external tools' work is not in this process's CPU time.
  benchmark::RegisterBenchmark("ReadPages", ReadAllPages)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("MuPDFInterpretOnly", InterpretOnly)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("pdftotext-layout", Pdftotext)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("mutool-draw-txt", MutoolText)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
