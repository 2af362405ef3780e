// The widths and vertical metrics of a composite font's CIDs, from its descendant's DW, W, DW2, W2.
#include <algorithm>
#include <cmath>

#include "platform/hostapi/HostFrame.h"
#include "reader/FontCache.h"

namespace {

// CIDs are two-byte values; ranges are cut at this bound.
constexpr std::int32_t kMaxCID = 65535;
constexpr ErrorCode kErrMalformedWidths = 1;

// Saturates rather than wrapping: 40000 becomes 32767 and -40000 becomes -32768.
std::int16_t Clamp16(std::int32_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32768, 32767));
}

std::int32_t Type(CosValue value) { return CallHost<cosobj::Type>(value); }
CosValue Item(CosValue array, std::int32_t i) { return CallHost<cosobj::ArrayGet>(array, i); }

// A CID: an integer, else the array is malformed.
std::int32_t CIDAt(CosValue array, std::int32_t i) {
  CosValue item = Item(array, i);
  if (Type(item) != kCosInteger) HostRaise(kErrMalformedWidths);
  return CallHost<cosobj::IntegerValue>(item);
}

// A metric: an integer or a real (rounded by the host), else the array is malformed.
std::int16_t MetricAt(CosValue array, std::int32_t i) {
  CosValue item = Item(array, i);
  // A real passes the check but is read through IntegerValue, so the host decides its rounding.
  if (Type(item) != kCosInteger && Type(item) != kCosFixed) HostRaise(kErrMalformedWidths);
  return Clamp16(CallHost<cosobj::IntegerValue>(item));
}

std::int32_t Length(CosValue array) {
  // A missing or non-array W or W2 reads as length 0 and contributes nothing.
  return Type(array) == kCosArray ? CallHost<cosobj::ArrayLength>(array) : 0;
}

bool ValidCID(std::int32_t cid) { return cid >= 0 && cid <= kMaxCID; }

// The highest CID W (entry size 1) or W2 (entry size 3) names; ranges outside 0..65535 or reversed
// count for nothing.
std::int32_t HighestCID(CosValue widths, int entrySize, std::int32_t highest) {
  const std::int32_t length = Length(widths);
  // Two entry forms exist. "c [values]" covers array length / entrySize CIDs starting at c. "first
  // last values" gives entrySize values to a whole range. In W, 10 [500 600 700] raises highest to
  // 12. In W2, 5 9 -1000 500 880 gives 9 and advances i by 5.
  for (std::int32_t i = 0; i < length;) {
    const std::int32_t first = CIDAt(widths, i);
    // A CID with nothing after it is malformed; this check lets WalkWidths read i + 1 without one.
    if (i + 1 >= length) HostRaise(kErrMalformedWidths);
    CosValue next = Item(widths, i + 1);
    if (Type(next) == kCosArray) {
      // Trailing elements of a W2 array that do not make a full triple are dropped by the integer
      // division.
      const std::int32_t count = CallHost<cosobj::ArrayLength>(next) / entrySize;
      if (ValidCID(first) && count > 0) {
        // Computed in 64 bits so first + count cannot overflow before the clamp to 65535.
        const std::int64_t last = std::min<std::int64_t>(std::int64_t{first} + count - 1, kMaxCID);
        highest = std::max(highest, static_cast<std::int32_t>(last));
      }
      i += 2;
    } else if (Type(next) == kCosInteger) {
      const std::int32_t last = CallHost<cosobj::IntegerValue>(next);
      if (ValidCID(first) && ValidCID(last) && first <= last) highest = std::max(highest, last);
      // The range's values are skipped here; WalkWidths reads and checks them.
      i += 2 + entrySize;
    } else {
      HostRaise(kErrMalformedWidths);
    }
  }
  return highest;
}

// Walks W (entry size 1) or W2 (entry size 3), handing each CID in the table and its values to set.
template <class Set>
void WalkWidths(CosValue widths, int entrySize, std::int32_t highest, Set&& set) {
  const std::int32_t length = Length(widths);
  std::int16_t values[3];
  for (std::int32_t i = 0; i < length;) {
    const std::int32_t first = CIDAt(widths, i);
    // HighestCID has already walked this array, so the second item is an array or an integer here.
    CosValue next = Item(widths, i + 1);
    if (Type(next) == kCosArray) {
      const std::int32_t count = CallHost<cosobj::ArrayLength>(next) / entrySize;
      for (std::int32_t k = 0; k < count; ++k) {
        for (int v = 0; v < entrySize; ++v) values[v] = MetricAt(next, k * entrySize + v);
        // Metrics are read and type-checked even for skipped entries; the highest check keeps
        // first + k inside the table.
        if (ValidCID(first) && first + k <= highest) set(first + k, values);
      }
      i += 2;
    } else {
      const std::int32_t last = CIDAt(widths, i + 1);
      // The range form needs all entrySize values present before any is read.
      if (i + 2 + entrySize > length) HostRaise(kErrMalformedWidths);
      for (int v = 0; v < entrySize; ++v) values[v] = MetricAt(widths, i + 2 + v);
      if (ValidCID(first) && ValidCID(last)) {
        // Capping at highest keeps every write inside the table for any last value.
        for (std::int32_t cid = first; cid <= std::min(last, highest); ++cid) set(cid, values);
      }
      i += 2 + entrySize;
    }
  }
}

// The default vertical advance and origin: DW2, else 1000 down and the font's top.
void VerticalDefaults(FontHandle descendant, CosValue dw2, std::int16_t& w1y, std::int16_t& vy) {
  // DW2 is read as [vy, advance]. The advance is negated, so a DW2 second value of -1000 is stored
  // as w1y 1000.
  if (Length(dw2) >= 2) {
    vy = MetricAt(dw2, 0);
    w1y = Clamp16(-MetricAt(dw2, 1));
    return;
  }
  FontMetrics metrics{};
  CallHost<pdmodel::FontMetricsOf>(descendant, &metrics, static_cast<std::int32_t>(sizeof metrics));
  w1y = 1000;
  // Without DW2 the origin is the larger of cap height and ascent, less the leading.
  vy = Clamp16(std::max(metrics.capHeight, metrics.ascent) - metrics.leading);
  // A zero origin falls back to the font box's top, rounded half up.
  if (vy == 0)
    vy = Clamp16(static_cast<std::int32_t>(std::floor(FixedToDouble(metrics.fontBox.top) + 0.5)));
}

}  // namespace

std::vector<CIDMetrics> ReadCIDWidths(FontHandle descendant, std::int32_t& highest,
                                      CIDMetrics& defaults) {
  std::vector<CIDMetrics> table;
  // The outputs are reset first, so an early raise leaves them at zero.
  highest = 0;
  defaults = CIDMetrics{};
  std::optional<ErrorCode> raised = RunGuarded([&] {
    CosValue dict = CallHost<pdmodel::FontDictionary>(descendant);
    CosValue dw = CallHost<cosobj::DictGet>(dict, AtomOf("DW"));
    CosValue w = CallHost<cosobj::DictGet>(dict, AtomOf("W"));
    CosValue dw2 = CallHost<cosobj::DictGet>(dict, AtomOf("DW2"));
    CosValue w2 = CallHost<cosobj::DictGet>(dict, AtomOf("W2"));
    // The table covers CIDs 0..top, where top is the larger of the highest CIDs W and W2 name.
    // With neither present there is a single entry for CID 0.
    const std::int32_t top = HighestCID(w2, 3, HighestCID(w, 1, 0));
    table.assign(static_cast<std::size_t>(top) + 1, CIDMetrics{});
    // DW is absent when it equals the null object; the width then defaults to 1000.
    const bool hasDW = !CallHost<cosobj::Equal>(dw, CallHost<cosobj::NullObject>());
    const std::int16_t width = hasDW ? Clamp16(CallHost<cosobj::IntegerValue>(dw)) : 1000;
    for (CIDMetrics& m : table) m.w0 = width;
    defaults = CIDMetrics{static_cast<float>(width), 0, 0, 0};
    WalkWidths(w, 1, top, [&](std::int32_t cid, const std::int16_t* v) { table[cid].w0 = v[0]; });
    std::int16_t w1y = 0;
    std::int16_t vy = 0;
    VerticalDefaults(descendant, dw2, w1y, vy);
    // Runs after the W walk so each vx is half the width W gave: a W width of 600 gives vx 300,
    // while w1y and vy are shared by all entries.
    for (CIDMetrics* m = table.data(); m != table.data() + table.size(); ++m) {
      *m = CIDMetrics{m->w0, w1y, static_cast<std::int16_t>(static_cast<int>(m->w0) / 2), vy};
    }
    defaults = CIDMetrics{static_cast<float>(width), w1y, static_cast<std::int16_t>(width / 2), vy};
    // W2 comes last so its per-CID values replace the derived ones; its advance is negated as in
    // DW2.
    WalkWidths(w2, 3, top, [&](std::int32_t cid, const std::int16_t* v) {
      table[cid].w1y = Clamp16(-v[0]);
      table[cid].vx = v[1];
      table[cid].vy = v[2];
    });
    highest = top;
  });
  // A malformed entry empties the table and zeroes highest, but defaults keeps whatever was set
  // before the raise.
  if (raised) {
    table.clear();
    highest = 0;
  }
  return table;
}
