/*
 * Implements the byte string. The constructor copies the caller's bytes into an owned array.
 * IsEqual compares length and bytes with any object reporting kCosString. Dump prints the part
 * before the first zero, and GetString hands out the array together with its length.
 */
#include "model/CosString.h"

#include <cstring>
#include <new>

#include "platform/hostapi/HostFrame.h"

CCosString::CCosString(const char* bytes, std::int32_t length) {
  // Returning here keeps bytes_ null and length_ 0, so a negative length counts as empty rather
  // than failing.
  if (bytes == nullptr || length <= 0) return;
  bytes_.reset(new (std::nothrow) char[static_cast<std::size_t>(length)]);
  if (bytes_ == nullptr) HostRaise(kErrNoMemory);
  std::memcpy(bytes_.get(), bytes, static_cast<std::size_t>(length));
  length_ = length;
}

bool CCosString::IsEqual(const CCosObject* other) const {
  if (other == nullptr || other->GetType() != kCosString) return false;
  std::int32_t length = 0;
  const char* bytes = other->GetString(&length);
  // memcmp is skipped when both lengths are 0, since either pointer may then be null.
  return length == length_ &&
         (length_ == 0 || std::memcmp(bytes, bytes_.get(), static_cast<std::size_t>(length_)) == 0);
}

void CCosString::Dump(std::FILE* stream, int indent) const {
  DumpHead(stream, indent, "String");
  const void* zero =
      length_ > 0 ? std::memchr(bytes_.get(), 0, static_cast<std::size_t>(length_)) : nullptr;
  const int shown =
      zero != nullptr ? static_cast<int>(static_cast<const char*>(zero) - bytes_.get()) : length_;
  // The precision in %.*s limits the read to shown bytes, so the unterminated array is never read
  // past its end; the literal is used when there is no array.
  std::fprintf(stream, "<%.*s>\n", shown, bytes_ == nullptr ? "" : bytes_.get());
}

const char* CCosString::GetString(std::int32_t* length) const {
  if (length != nullptr) *length = length_;
  return bytes_.get();
}
