// The automation's queries, "getnumpages" and "getpagecropbox": the answer goes to the reply file.
#include <charconv>
#include <string>

#include "platform/hostapi/AcquiredPage.h"
#include "platform/hostapi/AcroView.h"
#include "plugin/automation/AutomationCommands.h"
#include "plugin/automation/ReplyFile.h"

namespace {

DocHandle ActiveDocument() {
  const AVDoc view = CallHost<acroview::ActiveView>();
  return view != nullptr ? CallHost<acroview::ViewDocument>(view) : nullptr;
}

// "%f" in the C locale: six decimals and '.', whatever the runtime locale is.
std::string FixedText(Fixed value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof(buffer), FixedToDouble(value),
                                 std::chars_format::fixed, 6)
                       .ptr;
  return std::string(buffer, end);
}

// The answer goes to the reply file; a file that cannot be written refuses the query.
bool Answer(std::string_view line) {
  return WriteReplyFile(line) || Refuse("the reply file " + ReplyFilePath() + " cannot be written");
}

}  // namespace

bool RunGetNumPages(CAutomationFields&) {
  const DocHandle doc = ActiveDocument();
  if (doc == nullptr) return RefuseNoDocument();
  return Answer(std::to_string(CallHost<pdmodel::PageCount>(doc)));
}

bool RunGetPageCropBox(CAutomationFields& fields) {
  const DocHandle doc = ActiveDocument();
  if (doc == nullptr) return RefuseNoDocument();
  const std::int32_t page = ParseInteger(fields.Field());
  const std::int32_t count = CallHost<pdmodel::PageCount>(doc);
  if (page < 0 || page >= count) return RefusePage(page, count);
  FixedRect box{};
  CallHost<pdmodel::PageCropBox>(AcquiredPage(doc, page).get(), &box);
  return Answer(FixedText(box.left) + " " + FixedText(box.top) + " " + FixedText(box.right) + " " +
                FixedText(box.bottom));
}
