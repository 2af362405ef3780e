// Where a file extraction goes: the path and the output format, from the save dialog or from the
// automation's request.
#pragma once

#include <cstdint>
#include <string>

// Makes the folder of an automation's output path (drive and folder, one level) when it does not
// exist; what cannot be made shows when the output or its log is opened.
void MakeFolderOf(const std::string& path);

// The path with its extension (the part after the last dot of the file name) replaced by the given
// one, or the extension added when the name has none.
std::string ReplaceExtension(const std::string& path, const char* extension);

// Offers the formats that fit the zones (count and common zone type, -1 when mixed) and answers
// true with the chosen path and slot; false when the user cancels or no format results. The
// automation (command 32778) takes gAutomationPath and gAutomationFormat instead of the dialog and
// makes the path's folder (one level) when it does not exist.
bool ChooseOutputFile(const std::string& defaultName, int zoneCount, int commonType, int* slot,
                      std::string* path, std::int32_t command);
