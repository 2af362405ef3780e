#include "layout/TableGrid.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "layout/ColumnSeparators.h"
#include "model/Items.h"

namespace {

constexpr int kCellFlag = 1;

using Grid = std::vector<std::vector<std::unique_ptr<CCellElement>>>;
using Group = std::vector<CCellElement*>;

std::vector<const CLayoutElement*> Members(const CLayoutElement& element) {
  CItemList members;
  element.GetRelation(kMembers, members);
  std::vector<const CLayoutElement*> out;
  for (const CLayoutElement* member : Items<const CLayoutElement>(members)) out.push_back(member);
  return out;
}

bool Holds(const CCellElement& cell, const void* phrase) {
  CItemList members;
  cell.GetRelation(kMembers, members);
  return members.Find(phrase) != nullptr;
}

size_t FindRoot(std::vector<size_t>& root, size_t i) {
  while (root[i] != i) i = root[i] = root[root[i]];
  return i;
}

// Groups that share a cell become one: the earliest keeps its place and its cells come first, the
// others' cells follow. Linear in the cells, however many phrases cross the columns.
void MergeSpanGroups(std::vector<Group>& groups) {
  std::vector<size_t> root(groups.size());
  std::iota(root.begin(), root.end(), 0);
  std::unordered_map<const CCellElement*, size_t> owner;
  for (size_t j = 0; j < groups.size(); ++j) {
    for (const CCellElement* cell : groups[j]) {
      const auto [it, first] = owner.emplace(cell, j);
      if (first) continue;
      const size_t a = FindRoot(root, it->second);
      const size_t b = FindRoot(root, j);
      root[std::max(a, b)] = std::min(a, b);
    }
  }
  std::vector<Group> merged;
  std::unordered_map<size_t, size_t> slot;
  std::unordered_set<const CCellElement*> placed;
  for (size_t j = 0; j < groups.size(); ++j) {
    const size_t r = FindRoot(root, j);
    if (r == j) {
      slot[r] = merged.size();
      merged.emplace_back();
    }
    Group& target = merged[slot[r]];
    for (CCellElement* cell : groups[j]) {
      if (placed.insert(cell).second) target.push_back(cell);
    }
  }
  groups.swap(merged);
}

// The group's first cell takes in the others: their boxes, their extents and their phrases, which
// then stand left to right as the cell runs expect (a group lies in one row).
void JoinGroup(const Group& group) {
  CCellElement& kept = *group.front();
  for (size_t i = 1; i < group.size(); ++i) {
    const CCellElement& other = *group[i];
    kept.Box.Union(other.Box);
    kept.FirstRow = std::min(kept.FirstRow, other.FirstRow);
    kept.FirstColumn = std::min(kept.FirstColumn, other.FirstColumn);
    kept.LastRow = std::max(kept.LastRow, other.LastRow);
    kept.LastColumn = std::max(kept.LastColumn, other.LastColumn);
    for (const CLayoutElement* phrase : Members(other)) {
      if (!Holds(kept, phrase)) kept.AddRelation(kMembers, const_cast<CLayoutElement*>(phrase));
    }
  }
  std::vector<const CLayoutElement*> phrases = Members(kept);
  std::ranges::stable_sort(phrases, [](const CLayoutElement* a, const CLayoutElement* b) {
    return a->Box.left < b->Box.left;
  });
  kept.ClearRelation(kMembers);
  for (const CLayoutElement* phrase : phrases)
    kept.AddRelation(kMembers, const_cast<CLayoutElement*>(phrase));
}

// The mean half height of the phrases, rounded, in points; held to what the column search can use.
int Tolerance(float sum, int count) {
  if (count == 0) return 0;
  const float t = sum / static_cast<float>(count) + 0.5f;
  return std::isfinite(t)
             ? static_cast<int>(std::clamp(t, 0.0f, static_cast<float>(kMaxTableWidth)))
             : 0;
}

// The table starts with its rows and without columns, cells or box.
void StartTable(int rows, CTableElement& table) {
  table.Box.SetRectEmpty();
  table.RowCount = rows;
  table.ColumnCount = 0;
  table.Cells.clear();
}

// The lines in order. box becomes the union of the lines that hold phrases, tolerance the mean half
// height of their phrases.
std::vector<const CLayoutElement*> MeasureLines(const CItemList& lineList, CFloatRect& box,
                                                int& tolerance) {
  std::vector<const CLayoutElement*> lines;
  bool first = true;
  float sum = 0;
  int count = 0;
  for (ItemPosition pos = lineList.GetHeadPosition(); pos != nullptr;) {
    auto* line = static_cast<CLayoutElement*>(lineList.GetNext(pos));
    lines.push_back(line);
    const std::vector<const CLayoutElement*> phrases = Members(*line);
    if (phrases.empty()) continue;
    line->UpdateBoundsFromChildren();
    if (first) box = line->Box;
    box.Union(line->Box);
    first = false;
    for (const CLayoutElement* p : phrases) sum += p->Box.Height() / 2;
    count += static_cast<int>(phrases.size());
  }
  tolerance = Tolerance(sum, count);
  return lines;
}

// The column edges across box, left to right.
std::vector<int> ColumnPositions(const CItemList& lineList, const CFloatRect& box, int tolerance) {
  const int left = RoundToPoint(box.left);
  const int right = RoundToPoint(box.right);
  std::vector<int> positions = FindColumnSeparators(lineList, left, right, tolerance);
  // Where no columns can be placed the lines still become rows of one column, so no text is lost.
  if (positions.size() < 2) positions = {left, right};
  return positions;
}

Grid MakeGrid(const std::vector<const CLayoutElement*>& lines, const std::vector<int>& positions) {
  Grid grid;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const CFloatRect& line = lines[static_cast<size_t>(i)]->Box;
    grid.emplace_back();
    for (int j = 0; j + 1 < static_cast<int>(positions.size()); ++j) {
      const CFloatRect box(static_cast<float>(positions[static_cast<size_t>(j)]), line.top,
                           static_cast<float>(positions[static_cast<size_t>(j) + 1]), line.bottom);
      grid.back().push_back(std::make_unique<CCellElement>(i, j, i, j, 0, box, 0));
      grid.back().back()->Mark = kCellFlag;
    }
  }
  return grid;
}

// Puts every element of every line in the cell of its columns. A text phrase across columns goes
// into each of them; those cells form a group and stop being cells of their own.
std::vector<Group> PlacePhrases(const std::vector<const CLayoutElement*>& lines,
                                const std::vector<int>& positions, Grid& grid) {
  std::vector<Group> groups;
  for (size_t i = 0; i < lines.size(); ++i) {
    for (const CLayoutElement* element : Members(*lines[i])) {
      if (element->GetType() != ELEMENT_PHRASE) continue;
      const auto& phrase = static_cast<const CPhrase&>(*element);
      int from = 0;
      int to = 0;
      FindPhraseColumns(phrase, positions, from, to);
      void* member = const_cast<CPhrase*>(&phrase);
      if (to > from && phrase.Type == TYPE_TEXT) {
        Group group;
        for (int j = from; j <= to; ++j) {
          CCellElement* cell = grid[i][static_cast<size_t>(j)].get();
          cell->AddRelation(kMembers, member);
          cell->Mark = 0;
          group.push_back(cell);
        }
        groups.push_back(std::move(group));
      } else {
        grid[i][static_cast<size_t>(from)]->AddRelation(kMembers, member);
      }
    }
  }
  return groups;
}

// The table takes the cells of no group row by row, then each group joined into its first cell.
void TakeCells(Grid& grid, const std::vector<Group>& groups, CTableElement& table) {
  for (auto& row : grid) {
    for (auto& cell : row) {
      if (cell->Mark == kCellFlag) table.Cells.push_back(std::move(cell));
    }
  }
  for (const Group& group : groups) {
    JoinGroup(group);
    CCellElement* kept = group.front();
    for (auto& cell : grid[static_cast<size_t>(kept->FirstRow)]) {
      if (cell.get() == kept) table.Cells.push_back(std::move(cell));
    }
  }
}

}  // namespace

void FindPhraseColumns(const CPhrase& phrase, const std::vector<int>& positions, int& first,
                       int& last) {
  const float l = phrase.Box.left + 2;
  const float r = phrase.Box.right - 2;
  int left = -1;
  int right = -1;
  for (size_t i = 0; i + 1 < positions.size() && (left < 0 || right < 0); ++i) {
    const auto inside = [&](float x) {
      return static_cast<float>(positions[i]) < x && x < static_cast<float>(positions[i + 1]);
    };
    if (left < 0 && inside(l)) left = static_cast<int>(i);
    if (right < 0 && inside(r)) right = static_cast<int>(i);
  }
  left = std::max(left, 0);
  right = std::max(right, 0);
  first = std::min(left, right);
  last = std::max(left, right);
}

void DetectTableGrid(const CItemList& lineList, CTableElement& table) {
  if (lineList.IsEmpty()) return;
  StartTable(lineList.GetCount(), table);
  int t = 0;
  const std::vector<const CLayoutElement*> lines = MeasureLines(lineList, table.Box, t);
  table.Box.InflateRect(static_cast<float>(5 * t), static_cast<float>(5 * t));
  const std::vector<int> positions = ColumnPositions(lineList, table.Box, t);
  table.ColumnCount = static_cast<int>(positions.size()) - 1;
  Grid grid = MakeGrid(lines, positions);
  std::vector<Group> groups = PlacePhrases(lines, positions, grid);
  MergeSpanGroups(groups);
  TakeCells(grid, groups, table);
}
