// The phrases of every page of a document, as the phrase dump writes them, with addresses masked.
#pragma once

#include <cstdio>
#include <regex>
#include <string>

#include "model/PageContainer.h"
#include "model/PageReading.h"
#include "model/Phrase.h"
#include "reader/PageContentReader.h"
#include "tests/support/DumpText.h"

inline std::string DumpDocumentPhrases(DocHandle doc, std::int32_t options) {
  const std::string text = DumpToString([&](std::FILE* stream) {
    const std::int32_t pages = CallHost<pdmodel::PageCount>(doc);
    for (std::int32_t page = 0; page < pages; ++page) {
      CDocObjs result;
      const std::int32_t status =
          ReadPageContents(doc, page, page, &result, options, kReadGraphicsCap);
      std::fprintf(stream, "PAGE %d status %d\n", page, status);
      for (ItemPosition c = result.PageContainers.GetHeadPosition(); c != nullptr;) {
        const auto* container = static_cast<CPageContainer*>(result.PageContainers.GetNext(c));
        std::fprintf(stream, "\tstyles %d rotation %d\n", container->FontStyles.GetCount(),
                     container->Rotation);
        for (ItemPosition at = container->Phrases.GetHeadPosition(); at != nullptr;) {
          static_cast<const CPhrase*>(container->Phrases.GetNext(at))->Dump(stream);
        }
      }
    }
  });
  return std::regex_replace(text, std::regex("0x[0-9A-Fa-f]+"), "0x*");
}
