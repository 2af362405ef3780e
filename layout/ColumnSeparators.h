// Finding a table's columns: the white gaps of each line, intersected across the lines into
// channels, and one boundary position chosen in each channel. Positions are whole points; gap
// offsets count from the table's rounded left side, both ends inclusive.
#pragma once

#include <vector>

#include "model/BaseObject.h"
#include "model/ItemList.h"

// The most gaps a table can place, and the widest table (in points) whose columns are searched.
constexpr int kMaxColumnSeparators = 1024;
constexpr int kMaxTableWidth = 100000;

// floor(x + 0.5), held within +-1,000,000 points so that absurd coordinates still give an integer;
// NaN gives 0.
int RoundToPoint(float x);

class CTableSeparator : public CBaseObject {
 public:
  CTableSeparator(int start, int end, bool partial, bool wide)
      : Start(start), End(end), Partial(partial), Wide(wide) {}

  // The common part of two gaps (wide, partial when either is); false when they do not meet.
  bool Intersect(const CTableSeparator& other, CTableSeparator& common) const;

  int Start;
  int End;
  bool Partial;  // the gap is missing in at least one line
  bool Wide;     // the gap is at least the tolerance wide
};

class CTableSeparatorList {
 public:
  int GetCount() const { return static_cast<int>(separators_.size()); }
  const CTableSeparator& operator[](int index) const {
    return separators_[static_cast<size_t>(index)];
  }
  void Add(const CTableSeparator& separator) { separators_.push_back(separator); }

  // The white gaps between the text phrases of one line within left..right, the outer ones
  // included; a line without text is one gap across the whole width.
  void BuildLineGaps(const CItemList& phrases, int left, int right, int t);
  void DropNarrowGaps();
  // Every gap of this list cut by every gap of other; a gap that meets none on the other side is
  // kept, marked partial.
  CTableSeparatorList IntersectGaps(const CTableSeparatorList& other) const;

 private:
  std::vector<CTableSeparator> separators_;
};

// The column boundaries of the lines between left and right, ascending, the first being left and
// the last right; empty when there are no lines, more gaps than can be placed, or a width beyond
// kMaxTableWidth.
std::vector<int> FindColumnSeparators(const CItemList& lines, int left, int right, int t);
