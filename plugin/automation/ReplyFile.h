// The file the automation's queries answer in: "qrnsoftworks_temp.tmp" in the user's temporary
// folder, holding one line without a line end.
#pragma once

#include <string>
#include <string_view>

std::string ReplyFilePath();
// Removes what an earlier command left, so a client never reads an answer that is not the latest.
void RemoveReplyFile();
// Creates the file anew and writes the line. Something already at the path, a link included, is
// neither followed nor overwritten: the answer is then false, as for any failed write, which leaves
// no file of ours behind.
bool WriteReplyFile(std::string_view line);
