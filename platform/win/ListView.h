// List views in report view with single selection: rows of texts by column, an image and a data
// word each, and the notices a list view sends its parent when a row's selection changes or a row
// is double-clicked.
#pragma once

#include <string_view>

#include "platform/win/WindowSystem.h"

// Moves the selection to the row (-1: none). The parent gets a kNoticeItemChanged for the row that
// lost the selection, then one for the row that gained it.
void SelectListViewRow(WindowHandle list, int row);
// Selects the row as a click would, then tells the parent of the double click.
void DoubleClickListViewRow(WindowHandle list, int row);

// The width a column needs for its heading and every text in it (the images' width included in
// column 0), in the default GUI font with the platform's margins.
int FittingColumnWidth(const WindowRecord& list, int column);
