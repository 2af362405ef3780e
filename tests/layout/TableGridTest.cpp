/*
 * Checks the table grid detector and the dump format of table and cell elements. A fixture's
 * phrases are grouped into lines and handed to DetectTableGrid. The resulting table is checked
 * twice: through its text dump, and through the phrase texts each cell holds as members. A second
 * test checks the keyword each cell role value prints, and the element type each class reports.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "layout/LineGrouping.h"
#include "layout/TableGrid.h"
#include "tests/support/DumpText.h"
#include "tests/support/PhraseFixture.h"

namespace {

// Captures an element's Dump output as a string by writing it to the stream that DumpToString
// supplies.
template <typename Element>
std::string DumpOf(const Element& element) {
  return DumpToString([&](std::FILE* stream) { element.Dump(stream); });
}

// Joins the text of every phrase in the cell's members relation with '|', in list order, so a cell
// with no members gives an empty string.
std::string MemberTexts(const CCellElement& cell) {
  CItemList members;
  cell.GetRelation(kMembers, members);
  std::string out;
  for (ItemPosition pos = members.GetHeadPosition(); pos != nullptr;) {
    out += std::string(out.empty() ? "" : "|") +
           static_cast<const CPhrase*>(members.GetNext(pos))->Text.GetNarrowString();
  }
  return out;
}

// The grid of a fixture's lines: single cells row by row, then the spanning ones, each holding its
// phrases.
TEST(TableGridTest, CellsAndDump) {
  PhraseFixture fixture(R"~(
style 1 F1 2 0 0.5 0 1
72 700 162 712 text 0 1 12 000000 FFFFFF "Fruit and quantity"
150 700 160 710 dot 0 1 10 000000 FFFFFF "."
72 686 102 696 text 0 1 10 000000 FFFFFF "Apples"
150 686 160 696 text 0 1 10 000000 FFFFFF "12"
72 672 97 682 text 0 1 10 000000 FFFFFF "Pears"
90 672 155 682 text 0 1 10 000000 FFFFFF "7"
72 658 97 668 text 0 1 10 000000 FFFFFF "Plums"
150 658 155 668 text 0 1 10 000000 FFFFFF "3"
)~");
  CItemList lines;
  GroupElementsIntoLines(fixture.Elements(), lines);
  // The test takes ownership of each line element so it is deleted when the test ends; lines still
  // holds raw pointers to the same objects.
  std::vector<std::unique_ptr<CLayoutElement>> owned;
  for (ItemPosition pos = lines.GetHeadPosition(); pos != nullptr;) {
    owned.emplace_back(static_cast<CLayoutElement*>(lines.GetNext(pos)));
  }
  CTableElement table;
  // A stale cell is put in first, so the expected dump, which lacks it, shows that DetectTableGrid
  // replaces existing cells rather than appending to them.
  table.Cells.push_back(
      std::make_unique<CCellElement>(5, 5, 5, 5, 0, CFloatRect(), 0));  // replaced
  DetectTableGrid(lines, table);

  // "7" crosses the boundary, so its row is one cell; the leader beside the heading joins it.
  EXPECT_EQ(DumpOf(table), R"~(		TABLE:[-1,47.00,737.00,187.00,633.00,4,2];
		{
			CELL:[0,47.00,696.00,126.00,686.00,1,0,1,0,UNKNOWN];
			CELL:[0,126.00,696.00,187.00,686.00,1,1,1,1,UNKNOWN];
			CELL:[0,47.00,668.00,126.00,658.00,3,0,3,0,UNKNOWN];
			CELL:[0,126.00,668.00,187.00,658.00,3,1,3,1,UNKNOWN];
			CELL:[0,47.00,712.00,187.00,700.00,0,0,0,1,UNKNOWN];
			CELL:[0,47.00,682.00,187.00,672.00,2,0,2,1,UNKNOWN];
		}
)~");
  std::vector<std::string> members;
  // Member order follows table.Cells, the same order as the dump: single cells first, spanning
  // cells last.
  for (const auto& cell : table.Cells) members.push_back(MemberTexts(*cell));
  EXPECT_EQ(members, (std::vector<std::string>{"Apples", "12", "Plums", "3", "Fruit and quantity|.",
                                               "Pears|7"}));
}

TEST(TableGridTest, RoleKeywords) {
  const char* const keywords[] = {"UNKNOWN",          "C_TITLE", "C_SUPER_HEADER", "C_ROW_LABEL",
                                  "C_COLUMN_HEADING", "C_ENTRY", "C_FOOTER",       "UNKNOWN"};
  // Role values 0 through 7 each map to a keyword; 7 prints UNKNOWN, as 0 does.
  for (int role = 0; role <= 7; ++role) {
    // The dump prints the last constructor argument (9) first, then the rectangle to two decimals,
    // then the four leading arguments 1,2,3,4, then the role keyword.
    const CCellElement cell(1, 2, 3, 4, role, CFloatRect(1.5f, 20, 10.25f, 2), 9);
    EXPECT_EQ(DumpOf(cell), "\t\t\tCELL:[9,1.50,20.00,10.25,2.00,1,2,3,4," +
                                std::string(keywords[role]) + "];\n");
  }
  EXPECT_EQ(CTableElement().GetType(), ELEMENT_TABLE);
  EXPECT_EQ(CCellElement(0, 0, 0, 0, 0, CFloatRect(), 0).GetType(), ELEMENT_CELL);
}

}  // namespace
