// A list view in report view with single selection: columns with headings, rows with a text per
// column, an image from the attached small image list and a data word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/mfc/Control.h"
#include "platform/mfc/ImageList.h"

class CListViewControl : public CControl {
 public:
  using CControl::CControl;

  // Attaches the images rows show; the list keeps using them while it lives.
  void SetSmallImages(const CImageList& images);
  // Adds the column at the end; answers its index.
  int InsertColumn(std::string_view heading, int width);
  int ColumnWidth(int column) const;
  // Sets the width that fits both the heading and every text of the column.
  void FitColumnWidth(int column);

  // Inserts a row before index (at the end when index is past the rows); answers its index, or -1.
  int InsertItem(int index, std::string_view text, int image, std::intptr_t data);
  void DeleteAllItems();
  int ItemCount() const;
  std::string ItemText(int row, int column) const;
  void SetItemText(int row, int column, std::string_view text);
  int ItemImage(int row) const;  // -1 outside the rows
  void SetItemImage(int row, int image);
  std::intptr_t ItemData(int row) const;  // 0 outside the rows
  void SetItemData(int row, std::intptr_t data);
  int SelectedItem() const;  // -1 when no row is selected
};
