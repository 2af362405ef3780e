// The runs a page container received, as the text reader's tests compare them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/hostapi/HostTypes.h"

class CPageContainer;

struct RecordedFragment {
  FixedRect phraseBox;
  std::u16string text;
  std::int32_t type;  // -1 for a CJK run
  Fixed size;
  int id;
  int mark;
  float bottomInset;  // of its font style: how far the font box reaches below the run
};

std::vector<RecordedFragment> RecordFragments(const CPageContainer& container);
