/*
 * Drives a list view's selection and double clicks through the window records and tells the parent
 * by sending kMsgNotify with a ListViewNotice. The selection change is made by
 * ChangeWindowSelection, and the notices are built from the selection read back afterwards.
 * FittingColumnWidth measures a column's heading and cells with the screen context.
 */
#include "platform/win/ListView.h"

#include <algorithm>
#include <string>

#include "platform/win/MessageQueue.h"
#include "platform/win/ScreenDC.h"
#include "platform/win/TextOutput.h"

namespace {

// The platform's padding around a heading and around a cell's text, and the small image's width.
constexpr int kHeadingMargin = 12;
constexpr int kCellMargin = 12;
constexpr int kSmallImageWidth = 16;

void Notify(const WindowRecord& list, unsigned code, int row, bool wasSelected, bool isSelected) {
  ListViewNotice notice{list.id, code, row, wasSelected, isSelected};
  // The notice lives on this stack frame; its address is the message's last argument.
  SendWindowMessage(list.parent, kMsgNotify, list.handle, reinterpret_cast<std::intptr_t>(&notice));
}

int TextWidth(DeviceContext dc, std::string_view text) { return MeasureText(dc, text).width; }

const std::string& CellText(const ListItem& row, int column) {
  static const std::string kNone;
  // Column 0 is the row's own text and column n is subTexts[n - 1]; a missing one measures as
  // empty.
  if (column == 0) return row.text;
  const auto sub = static_cast<std::size_t>(column - 1);
  return sub < row.subTexts.size() ? row.subTexts[sub] : kNone;
}

}  // namespace

void SelectListViewRow(WindowHandle list, int row) {
  const WindowRecord* record = FindWindowRecord(list);
  if (record == nullptr) return;
  const int before = record->selection;
  ChangeWindowSelection(list, row);
  // The record is fetched again after each call that runs other code, so a list gone by then gets
  // no further notice.
  record = FindWindowRecord(list);
  // No notice is sent when the selection did not change, as when the row was already selected.
  if (record == nullptr || record->selection == before) return;
  const int after = record->selection;
  if (before >= 0) Notify(*record, kNoticeItemChanged, before, true, false);
  if ((record = FindWindowRecord(list)) != nullptr && after >= 0)
    Notify(*record, kNoticeItemChanged, after, false, true);
}

void DoubleClickListViewRow(WindowHandle list, int row) {
  SelectListViewRow(list, row);
  // The notice carries the row given, even if the selection did not move to it.
  if (const WindowRecord* record = FindWindowRecord(list))
    Notify(*record, kNoticeDoubleClick, row, true, true);
}

int FittingColumnWidth(const WindowRecord& list, int column) {
  if (column < 0 || column >= static_cast<int>(list.columns.size())) return 0;
  const DeviceContext dc = GetScreenDC();
  int width = TextWidth(dc, list.columns[column].heading) + kHeadingMargin;
  const int imageWidth = column == 0 && list.imageCount > 0 ? kSmallImageWidth : 0;
  for (const ListItem& row : list.items) {
    // With a 40-pixel heading and a widest 50-pixel cell in column 0 with images, the width is
    // max(52, 78) = 78.
    width = std::max(width, TextWidth(dc, CellText(row, column)) + kCellMargin + imageWidth);
  }
  ReleaseScreenDC(dc);
  return width;
}
