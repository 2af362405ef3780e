// Writes the phrase dump of every page of a PDF, as the zones read it and as the text reading reads
// it, into a file; bench/corpus_check.sh compares these files byte for byte across changes.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/hostapi/HostFrame.h"
#include "reader/PageContentReader.h"
#include "tests/support/PhraseDump.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: corpus_dump FILE.pdf OUT.txt\n");
    return 2;
  }
  TestHost host;
  DocHandle doc = nullptr;
  if (RunGuarded([&] { doc = OpenHostDocument(argv[1]); }) || doc == nullptr) {
    std::fprintf(stderr, "%s: does not open\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << "== zone reading\n" << DumpDocumentPhrases(doc, kReadZoneOptions);
  out << "== text reading\n" << DumpDocumentPhrases(doc, kReadTextOptions);
  RunGuarded([&] { CallHost<pdmodel::CloseDocument>(doc); });
  return out.good() ? 0 : 1;
}
