// The phrases of every page of a document, as the phrase dump writes them, with addresses masked.
#pragma once

#include <cctype>
#include <cstdio>
#include <string>

#include "model/Items.h"
#include "model/PageContainer.h"
#include "model/PageReading.h"
#include "model/Phrase.h"
#include "reader/PageContentReader.h"
#include "tests/support/DumpText.h"

namespace phrase_dump {

// Each "0x" followed by hexadecimal digits becomes "0x*": addresses differ from run to run.
inline std::string MaskAddresses(const std::string& text) {
  const auto hex = [&](std::size_t i) {
    return i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
  };
  std::string masked;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 2, "0x") == 0 && hex(i + 2)) {
      masked += "0x*";
      i += 2;
      while (hex(i)) ++i;
    } else {
      masked += text[i++];
    }
  }
  return masked;
}

}  // namespace phrase_dump

inline std::string DumpDocumentPhrases(DocHandle doc, std::int32_t options) {
  const std::string text = DumpToString([&](std::FILE* stream) {
    const std::int32_t pages = CallHost<pdmodel::PageCount>(doc);
    for (std::int32_t page = 0; page < pages; ++page) {
      CDocObjs result;
      const std::int32_t status =
          ReadPageContents(doc, page, page, &result, options, kReadGraphicsCap);
      std::fprintf(stream, "PAGE %d status %d\n", page, status);
      for (const CPageContainer* container : Items<const CPageContainer>(result.PageContainers)) {
        std::fprintf(stream, "\tstyles %d rotation %d\n", container->FontStyles.GetCount(),
                     container->Rotation);
        for (const CPhrase* phrase : Items<const CPhrase>(container->Phrases)) phrase->Dump(stream);
      }
    }
  });
  return phrase_dump::MaskAddresses(text);
}
