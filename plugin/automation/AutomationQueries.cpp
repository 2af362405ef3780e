// The automation's queries, "getnumpages" and "getpagecropbox": the answer goes to the reply file.
#include <charconv>
#include <string>

#include "platform/hostapi/AcroView.h"
#include "plugin/automation/AutomationCommands.h"
#include "plugin/automation/ReplyFile.h"
#include "plugin/shell/AcquiredPage.h"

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

}  // namespace

bool RunGetNumPages(CAutomationFields&) {
  const DocHandle doc = ActiveDocument();
  if (doc == nullptr) return false;
  return WriteReplyFile(std::to_string(CallHost<pdmodel::PageCount>(doc)));
}

bool RunGetPageCropBox(CAutomationFields& fields) {
  const DocHandle doc = ActiveDocument();
  if (doc == nullptr) return false;
  const std::int32_t page = ParseInteger(fields.Field());
  if (page < 0 || page >= CallHost<pdmodel::PageCount>(doc)) return false;
  FixedRect box{};
  CallHost<pdmodel::PageCropBox>(AcquiredPage(doc, page).get(), &box);
  return WriteReplyFile(FixedText(box.left) + " " + FixedText(box.top) + " " +
                        FixedText(box.right) + " " + FixedText(box.bottom));
}
