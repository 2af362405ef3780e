/*
 * Checks the list view wrapper on a window record under a parent window. The checks cover rows
 * holding texts, images and data, the notices sent to the parent as the selection moves, column
 * widths fitted to their contents, and a sorted combo box's order and exact search. The fixture's
 * parent procedure copies every notify message's notice into notices_, so each test drives the
 * list first and then reads the notices in the order they were sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/Control.h"
#include "platform/mfc/DialogDriver.h"
#include "platform/mfc/ListViewControl.h"
#include "platform/win/ListView.h"
#include "platform/win/WindowSystem.h"

namespace {

class ListViewTest : public ::testing::Test {
 protected:
  ListViewTest() {
    parent_ = CreateWindowRecord(
        {kClassDialog, "Parent", 0, 0, 0, {0, 0, 400, 300}, {}, [this](const WindowMessage& m) {
           // The notice is copied by value out of the message, since the vector is read after the
           // call returns.
           if (m.message == kMsgNotify)
             notices_.push_back(*reinterpret_cast<const ListViewNotice*>(m.lParam));
           return std::intptr_t{0};
         }});
    // Id 7 is the control id every notice must carry.
    list_.Attach(
        CreateWindowRecord({kClassListView, "", 7, 0, parent_, {10, 10, 300, 200}, {}, nullptr}));
  }
  ~ListViewTest() override { DestroyWindowRecord(parent_); }

  WindowHandle parent_;
  CListViewControl list_;
  std::vector<ListViewNotice> notices_;
};

TEST_F(ListViewTest, RowsHoldTextsImagesAndData) {
  list_.InsertColumn("Name", 50);
  list_.InsertColumn("Other", 50);
  // Inserting at row 0 pushes "b" to row 1; an index past the end, 99, appends and returns the row
  // actually used, 2.
  EXPECT_EQ(list_.InsertItem(0, "b", 1, 20), 0);
  EXPECT_EQ(list_.InsertItem(0, "a", 0, 10), 0);
  EXPECT_EQ(list_.InsertItem(99, "c", -1, 30), 2);
  list_.SetItemText(2, 1, "right");
  list_.SetItemImage(0, 1);
  EXPECT_EQ(list_.ItemCount(), 3);
  EXPECT_EQ(list_.ItemText(0, 0), "a");
  EXPECT_EQ(list_.ItemText(1, 0), "b");
  EXPECT_EQ(list_.ItemText(2, 1), "right");
  // A subitem never set reads empty, and a row past the end, 3, reads image -1.
  EXPECT_EQ(list_.ItemText(1, 1), "");
  EXPECT_EQ(list_.ItemImage(0), 1);
  EXPECT_EQ(list_.ItemData(2), 30);
  EXPECT_EQ(list_.ItemImage(3), -1);
  EXPECT_EQ(list_.SelectedItem(), -1);
  SelectListViewRow(list_.Handle(), 1);
  // Each row is described as its index, its image in brackets and its texts joined by "|"; row 0's
  // image reads 1 after SetItemImage.
  EXPECT_EQ(DescribeDialog(parent_),
            "dialog \"Parent\"\n"
            "  7 LISTVIEW \"\"\n"
            "    columns: \"Name\" \"Other\"\n"
            "    0 [1] \"a\"\n"
            "    1 [1] \"b\" selected\n"
            "    2 [-1] \"c\" | \"right\"\n");
  list_.DeleteAllItems();
  EXPECT_EQ(list_.ItemCount(), 0);
  // Clearing the rows also leaves no row selected.
  EXPECT_EQ(list_.SelectedItem(), -1);
}

// Moving the selection tells of the row that lost it before the row that gained it; a double click
// selects its row first.
TEST_F(ListViewTest, SelectionNoticesAndDoubleClicks) {
  for (const char* text : {"a", "b", "c"}) list_.InsertItem(list_.ItemCount(), text, 0, 0);
  SelectListViewRow(list_.Handle(), 0);
  SelectListViewRow(list_.Handle(), 2);
  SelectListViewRow(list_.Handle(), 2);  // no change, no notice
  DoubleClickListViewRow(list_.Handle(), 1);
  SelectListViewRow(list_.Handle(), -1);
  struct Expected {
    unsigned code;
    int row;
    bool was, is;
  };
  // Each move tells of the old row losing the selection before the new row gains it. Selecting row
  // 2 again adds nothing. The double click first moves the selection from 2 to 1, then reports row
  // 1 as selected both before and after. Selecting -1 only deselects.
  const Expected expected[] = {
      {kNoticeItemChanged, 0, false, true}, {kNoticeItemChanged, 0, true, false},
      {kNoticeItemChanged, 2, false, true}, {kNoticeItemChanged, 2, true, false},
      {kNoticeItemChanged, 1, false, true}, {kNoticeDoubleClick, 1, true, true},
      {kNoticeItemChanged, 1, true, false}};
  ASSERT_EQ(notices_.size(), std::size(expected));
  for (std::size_t i = 0; i < notices_.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(notices_[i].controlId, 7u);
    EXPECT_EQ(notices_[i].code, expected[i].code);
    EXPECT_EQ(notices_[i].row, expected[i].row);
    EXPECT_EQ(notices_[i].wasSelected, expected[i].was);
    EXPECT_EQ(notices_[i].isSelected, expected[i].is);
  }
}

TEST_F(ListViewTest, ColumnsFitHeadingAndTexts) {
  list_.InsertColumn("A much longer heading", 0);
  list_.InsertColumn("B", 0);
  list_.InsertItem(0, "x", 0, 0);
  list_.SetItemText(0, 1, "a cell text much longer than its heading");
  list_.FitColumnWidth(0);
  list_.FitColumnWidth(1);
  const int headingWide = list_.ColumnWidth(0), cellWide = list_.ColumnWidth(1);
  // The cell text is longer than the heading, so it sets the second column's width.
  EXPECT_GT(cellWide, headingWide);
  list_.InsertItem(1, "a row text that is longer than the heading above it", 0, 0);
  list_.FitColumnWidth(0);
  // A longer row added later widens the first column when it is fitted again.
  EXPECT_GT(list_.ColumnWidth(0), headingWide);
}

TEST(SortedComboTest, ItemsKeepTheirOrderLetterCaseAside) {
  const WindowHandle combo =
      CreateWindowRecord({kClassComboBox, "", 1, kComboSorted, 0, {0, 0, 100, 20}, {}, nullptr});
  CComboControl control(combo);
  for (const char* text : {"times", "(None)", "Arial", "courier", "Zebra", "arial"})
    control.AddItem(text);
  std::vector<std::string> texts;
  for (int i = 0; i < control.Count(); ++i) texts.push_back(control.ItemText(i));
  // Sorting ignores letter case: "Arial" stays before "arial" in the order they were added, and
  // "(None)" sorts before the letters.
  EXPECT_EQ(texts,
            (std::vector<std::string>{"(None)", "Arial", "arial", "courier", "times", "Zebra"}));
  // The exact search ignores case but must match the whole text, so "Zeb" finds nothing.
  EXPECT_EQ(control.FindExact("ZEBRA"), 5);
  EXPECT_EQ(control.FindExact("Zeb"), -1);
  DestroyWindowRecord(combo);
}

}  // namespace
