// The fields of an automation command: "word;field;field;...;last field;qrn;". A field ends at the
// next
// ";" (the last field of a command at the next ";qrn;", so it may hold ";"). A field whose
// separator is missing reads as empty and leaves the cursor where it was, so the next field reads
// the same text. Numbers are read in the C locale whatever the runtime locale is, and never
// overflow.
#pragma once

#include <cstdint>
#include <string_view>

class CAutomationFields {
 public:
  // text ends at its first zero byte, if it has one.
  explicit CAutomationFields(std::string_view text);

  // The text before the first ";"; empty, and no fields, when there is no ";".
  std::string_view Command() const { return command_; }
  bool HasCommand() const { return hasCommand_; }

  std::string_view Field() { return Take(";"); }
  std::string_view LastField() { return Take(";qrn;"); }

 private:
  std::string_view Take(std::string_view separator);

  std::string_view text_;
  std::string_view command_;
  bool hasCommand_ = false;
  std::size_t cursor_ = 0;
};

// As atoi reads: leading blanks, an optional sign, digits; anything else ends the number and no
// digits give 0. A value beyond 32 bits stops at the nearest 32-bit bound.
std::int32_t ParseInteger(std::string_view field);
// As atof reads, with '.' as the decimal point, kept as a 32-bit float. No number gives 0; a value
// beyond the float range gives infinity and one too small for it gives 0.
float ParseReal(std::string_view field);
