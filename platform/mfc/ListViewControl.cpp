/*
 * Wraps a list view window held by the window system. Reads look straight into the window's
 * record, and writes go through the system's change calls on the handle. A missing window, row or
 * column reads as 0, -1 or empty rather than failing.
 */
#include "platform/mfc/ListViewControl.h"

#include "platform/win/ListView.h"

namespace {

// Null when the window has no record or the row is outside 0 to count-1.
const ListItem* RowOf(WindowHandle list, int row) {
  const WindowRecord* record = FindWindowRecord(list);
  if (record == nullptr || row < 0 || row >= static_cast<int>(record->items.size())) return nullptr;
  return &record->items[row];
}

}  // namespace

void CListViewControl::SetSmallImages(const CImageList& images) {
  // Only the image count reaches the list; the images themselves are not passed.
  ChangeListViewImageCount(Handle(), images.ImageCount());
}

int CListViewControl::InsertColumn(std::string_view heading, int width) {
  return AddListViewColumn(Handle(), heading, width);
}

int CListViewControl::ColumnWidth(int column) const {
  const WindowRecord* record = FindWindowRecord(Handle());
  // A missing window or column reads as width 0.
  if (record == nullptr || column < 0 || column >= static_cast<int>(record->columns.size()))
    return 0;
  return record->columns[column].width;
}

void CListViewControl::FitColumnWidth(int column) {
  // Does nothing when the window has no record.
  if (const WindowRecord* record = FindWindowRecord(Handle()))
    ChangeListViewColumnWidth(Handle(), column, FittingColumnWidth(*record, column));
}

int CListViewControl::InsertItem(int index, std::string_view text, int image, std::intptr_t data) {
  const int row = InsertWindowItem(Handle(), index, text);
  // A negative row means the insert failed, so data and image are never set on a wrong row.
  if (row < 0) return -1;
  ChangeWindowItemData(Handle(), row, data);
  ChangeListViewItemImage(Handle(), row, image);
  return row;
}

void CListViewControl::DeleteAllItems() { ClearWindowItems(Handle()); }

int CListViewControl::ItemCount() const {
  const WindowRecord* record = FindWindowRecord(Handle());
  return record != nullptr ? static_cast<int>(record->items.size()) : 0;
}

std::string CListViewControl::ItemText(int row, int column) const {
  const ListItem* item = RowOf(Handle(), row);
  if (item == nullptr || column < 0) return {};
  // Column 0 is the row's own text; column n reads subTexts[n-1], so column 2 reads subTexts[1].
  if (column == 0) return item->text;
  const auto sub = static_cast<std::size_t>(column - 1);
  // A column past the stored sub-texts reads as empty.
  return sub < item->subTexts.size() ? item->subTexts[sub] : std::string();
}

void CListViewControl::SetItemText(int row, int column, std::string_view text) {
  ChangeListViewItemText(Handle(), row, column, text);
}

int CListViewControl::ItemImage(int row) const {
  const ListItem* item = RowOf(Handle(), row);
  return item != nullptr ? item->image : -1;
}

void CListViewControl::SetItemImage(int row, int image) {
  ChangeListViewItemImage(Handle(), row, image);
}

std::intptr_t CListViewControl::ItemData(int row) const {
  const ListItem* item = RowOf(Handle(), row);
  return item != nullptr ? item->data : 0;
}

void CListViewControl::SetItemData(int row, std::intptr_t data) {
  ChangeWindowItemData(Handle(), row, data);
}

int CListViewControl::SelectedItem() const {
  const WindowRecord* record = FindWindowRecord(Handle());
  // The record's selection is answered as stored; a missing window gives -1.
  return record != nullptr ? record->selection : -1;
}
