// vesk-host's "drop" command: the next drag's drop target read from words, and what the target got
// written into a folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win/DropTarget.h"

// "[move] STEP..." with the steps "get:FORMAT[=SIZE]" (asked after the drop) and
// "held:FORMAT[=SIZE]" (asked while the button is held over the target); SIZE gives the target's
// own block. FORMAT is text, oem-text, unicode-text, rtf or dib; "move": the target takes moves
// only. Nothing, with the reason in *problem, when the words do not parse.
std::optional<DropScript> ParseDropScript(const std::string& words, std::string* problem);

struct DropReport {
  std::vector<std::string> lines;     // what the drag offered and what each request got
  std::vector<std::string> failures;  // requests that got nothing, files that could not be written
};

// Writes each answer into folder/NAME.bin, or folder/held-NAME.bin for one asked while held.
DropReport WriteDropAnswers(const DragRecord& drag, const std::string& folder);
