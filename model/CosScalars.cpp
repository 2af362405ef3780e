/*
 * Implements comparison, conversion and dumping for integers, fixed values, booleans, names and
 * null. Every comparison first requires the other object to report the same type.
 */
#include "model/CosScalars.h"

#include <algorithm>
#include <limits>

#include "platform/hostapi/Base.h"

namespace {

// An other that is null or of a different kind is neither equal, less nor greater, so an integer 1
// never equals a fixed 1.0.
bool SameKind(const CCosObject* self, const CCosObject* other) {
  return other != nullptr && other->GetType() == self->GetType();
}

}  // namespace

bool CCosInteger::IsEqual(const CCosObject* other) const {
  return SameKind(this, other) && other->GetInteger() == value_;
}
bool CCosInteger::IsLess(const CCosObject* other) const {
  return SameKind(this, other) && value_ < other->GetInteger();
}
bool CCosInteger::IsGreater(const CCosObject* other) const {
  return SameKind(this, other) && value_ > other->GetInteger();
}

Fixed CCosInteger::GetFixed() const {
  // The value is widened to 64 bits before scaling and then clamped, so a product beyond Fixed's
  // range saturates at the nearest limit instead of wrapping.
  const std::int64_t fixed = static_cast<std::int64_t>(value_) * kFixedOne;
  return static_cast<Fixed>(std::clamp<std::int64_t>(fixed, std::numeric_limits<Fixed>::min(),
                                                     std::numeric_limits<Fixed>::max()));
}

void CCosInteger::Dump(std::FILE* stream, int indent) const {
  DumpHead(stream, indent, "Integer");
  std::fprintf(stream, "<%d>\n", value_);
}

bool CCosFixed::IsEqual(const CCosObject* other) const {
  return SameKind(this, other) && other->GetFixed() == value_;
}
bool CCosFixed::IsLess(const CCosObject* other) const {
  return SameKind(this, other) && value_ < other->GetFixed();
}
bool CCosFixed::IsGreater(const CCosObject* other) const {
  return SameKind(this, other) && value_ > other->GetFixed();
}

std::int32_t CCosFixed::GetInteger() const {
  // Rounds to nearest with halves going upward. For example, 1.5 (0x18000) plus 0x8000 shifts to
  // 2, while -1.5 (-0x18000) plus 0x8000 gives -0x10000, which shifts to -1.
  return static_cast<std::int32_t>((static_cast<std::int64_t>(value_) + 0x8000) >> 16);
}

void CCosFixed::Dump(std::FILE* stream, int indent) const {
  DumpHead(stream, indent, "Fixed");
  std::fprintf(stream, "<%4.2f>\n", FixedToDouble(value_));
}

bool CCosBoolean::IsEqual(const CCosObject* other) const {
  return SameKind(this, other) && other->GetBoolean() == value_;
}

void CCosBoolean::Dump(std::FILE* stream, int indent) const {
  DumpHead(stream, indent, "Boolean");
  // Any nonzero value prints as 1.
  std::fprintf(stream, "<%d>\n", value_ != 0 ? 1 : 0);
}

bool CCosName::IsEqual(const CCosObject* other) const {
  return SameKind(this, other) && other->GetName() == name_;
}

void CCosName::Dump(std::FILE* stream, int indent) const {
  DumpHead(stream, indent, "Name");
  std::fprintf(stream, "<%s>\n", CallHost<base::StringFromAtom>(name_));
}

// Any two nulls are equal.
bool CCosNull::IsEqual(const CCosObject* other) const { return SameKind(this, other); }

void CCosNull::Dump(std::FILE* stream, int indent) const {
  DumpHead(stream, indent, "Null");
  std::fputs("<NULL>\n", stream);
}
