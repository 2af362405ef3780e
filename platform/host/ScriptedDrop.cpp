/*
 * Turns the words of a drop command into a DropScript of format requests. After the drag, it turns
 * the DragRecord's answers into report lines and one file per answer. The four fixed clipboard
 * formats are found by word in a table, and rich text through ClipboardRegisterFormat, which is
 * called on each use. ParseDropScript gives up at the first unreadable word; WriteDropAnswers goes
 * through every answer and collects each failure.
 */
#include "platform/host/ScriptedDrop.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <sstream>

#include "platform/win/AtomicFile.h"
#include "platform/win/Clipboard.h"
#include "platform/win/FileError.h"

namespace {

unsigned RtfFormat() { return ClipboardRegisterFormat("Rich Text Format"); }

// The step's word for the format: the clipboard's name, "rtf" for the rich text format.
std::string FormatWord(unsigned format) {
  // Matching the registered rich text format makes its file name and description read "rtf" rather
  // than the clipboard's name for it.
  return format == RtfFormat() ? "rtf" : ClipboardFormatName(format);
}

std::optional<unsigned> FormatNamed(const std::string& name) {
  static const std::map<std::string, unsigned> kFormats = {{"text", kClipboardText},
                                                           {"oem-text", kClipboardOemText},
                                                           {"unicode-text", kClipboardUnicodeText},
                                                           {"dib", kClipboardDib}};
  // rtf is kept out of the table because its number comes from registration at run time, not from
  // a constant.
  if (name == "rtf") return RtfFormat();
  const auto found = kFormats.find(name);
  if (found == kFormats.end()) return std::nullopt;
  return found->second;
}

// "get:FORMAT[=SIZE]" or "held:FORMAT[=SIZE]".
std::optional<DropRequest> ParseStep(const std::string& word) {
  const std::size_t colon = word.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string kind = word.substr(0, colon);
  // The search starts at the colon, so an '=' only counts after the format. For example,
  // "held:dib=4096" gives kind "held", format "dib" and size "4096".
  const std::size_t equals = word.find('=', colon);
  const std::string size = equals == std::string::npos ? std::string() : word.substr(equals + 1);
  // With no '=', equals is npos, so the length wraps to a huge value and substr takes the rest of
  // the word.
  const std::optional<unsigned> format = FormatNamed(word.substr(colon + 1, equals - colon - 1));
  if ((kind != "get" && kind != "held") || !format) return std::nullopt;
  // ownBlock stays 0 without a SIZE; a SIZE of 0 is refused below, so 0 only ever means none was
  // given.
  DropRequest request{*format, kind == "held", 0};
  if (equals == std::string::npos) return request;
  // The digit-only test stops stoul from taking signs or blanks. Nine digits at most (999999999)
  // keeps the value within any unsigned long, so stoul cannot throw.
  if (size.empty() || size.size() > 9 ||
      size.find_first_not_of("0123456789") != std::string::npos || std::stoul(size) == 0) {
    return std::nullopt;
  }
  request.ownBlock = std::stoul(size);
  return request;
}

std::string Described(const DropRequest& request) {
  return (request.buttonHeld ? "held over " : "dropped ") + FormatWord(request.format);
}

}  // namespace

std::optional<DropScript> ParseDropScript(const std::string& words, std::string* problem) {
  DropScript script;
  std::istringstream in(words);
  for (std::string word; in >> word;) {
    if (word == "move") {
      // move may stand anywhere among the steps and sets the accepted effects for the whole
      // script.
      script.acceptedEffects = kDropEffectMove;
    } else if (const std::optional<DropRequest> request = ParseStep(word)) {
      script.requests.push_back(*request);
    } else {
      *problem = "cannot read the step " + word;
      return std::nullopt;
    }
  }
  // Empty words, or only "move", leave no request and are refused.
  if (script.requests.empty()) {
    *problem = "needs a folder and at least one get: or held: step";
    return std::nullopt;
  }
  return script;
}

DropReport WriteDropAnswers(const DragRecord& drag, const std::string& folder) {
  DropReport report;
  std::string offered;
  // Offered format names are joined with ", "; an empty offer leaves just "drag offers ".
  for (const FormatEtc& format : drag.offered)
    offered += (offered.empty() ? "" : ", ") + ClipboardFormatName(format.format);
  report.lines.push_back("drag offers " + offered +
                         (drag.effect == kDropEffectNone ? "; not dropped" : ""));
  for (const DropAnswer& answer : drag.answers) {
    // An unanswered request is recorded as a failure, and the loop goes on with the rest.
    if (!answer.answered) {
      report.failures.push_back("the drop target got nothing: " + Described(answer.request));
      continue;
    }
    // The name depends only on the format and the held state, so two such requests share a path
    // and the later answer's file replaces the earlier one.
    const std::string path = folder + "/" + (answer.request.buttonHeld ? "held-" : "") +
                             FormatWord(answer.request.format) + ".bin";
    if (!WriteFileAtomically(path, answer.bytes.data(), answer.bytes.size()))
      report.failures.push_back("cannot write " + path + ": " + FileErrorText(errno));
    else
      report.lines.push_back(Described(answer.request) + ": " +
                             std::to_string(answer.bytes.size()) + " bytes into " + path);
  }
  return report;
}
