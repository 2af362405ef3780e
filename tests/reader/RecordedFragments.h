// A recording stand-in for the phrase emission, so that the text reader can be tested on its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/hostapi/HostTypes.h"

struct RecordedFragment {
  FixedRect phraseBox;
  FixedRect fontBox;
  std::u16string text;
  std::int32_t type;
  Fixed size;  // the text object's size when the run was emitted
  int id;      // of the phrase filed for it
};

// Runs that would make a phrase, in emission order. Each is also filed in the container as a phrase
// with the next id, as the phrase emission does.
extern std::vector<RecordedFragment> gRecordedFragments;
void ResetRecordedFragments();
