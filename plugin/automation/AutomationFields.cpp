/*
 * Splits an execute string into its command word and fields, and reads numbers from fields without
 * using the runtime locale. The constructor fixes the command at the first ";" and sets a cursor
 * after it. Take then hands out the text up to the next separator and moves the cursor, so fields
 * must be read in their order. ParseInteger and ParseReal both use Unsigned to skip blanks and
 * take off one sign.
 */
#include "plugin/automation/AutomationFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Blanks as isspace counts them in the C locale: space, tab, newline, vertical tab, form feed and
// carriage return.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The field without its leading blanks and with its sign taken off.
std::string_view Unsigned(std::string_view field, bool& negative) {
  std::size_t i = 0;
  while (i < field.size() && IsBlank(field[i])) ++i;
  // Only one sign is taken off; a second is left for the caller, so "--5" reads as 0.
  negative = i < field.size() && field[i] == '-';
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) ++i;
  return field.substr(i);
}

}  // namespace

CAutomationFields::CAutomationFields(std::string_view text)
    : text_(text.substr(0, text.find('\0'))) {
  const std::size_t separator = text_.find(';');
  if (separator == std::string_view::npos) return;
  command_ = text_.substr(0, separator);
  hasCommand_ = true;
  cursor_ = separator + 1;
}

std::string_view CAutomationFields::Take(std::string_view separator) {
  if (!hasCommand_) return {};
  const std::size_t end = text_.find(separator, cursor_);
  if (end == std::string_view::npos) return {};
  const std::string_view field = text_.substr(cursor_, end - cursor_);
  cursor_ = end + 1;  // past the first ';' only: ";qrn;" ends a command, and nothing reads after it
  return field;
}

std::int32_t ParseInteger(std::string_view field) {
  bool negative = false;
  const std::string_view digits = Unsigned(field, negative);
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') break;
    // The cap at kMax + 1 keeps the 64-bit value from overflowing on long digit runs and still
    // lets "-2147483648" reach the lowest 32-bit value; "99999999999" clamps to 2147483647.
    value = std::min(value * 10 + (c - '0'), kMax + 1);
  }
  if (negative) value = -value;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -kMax - 1, kMax));
}

float ParseReal(std::string_view field) {
  bool negative = false;
  const std::string_view number = Unsigned(field, negative);
  double value = 0;
  // from_chars would accept a '-' left after Unsigned took the first sign, so "--1" is turned away
  // here.
  if (number.starts_with('-') || number.starts_with('+')) return 0;  // one sign only
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too large or too small for a double: which one shows in the exponent's sign.
    const std::string_view text(number.data(), static_cast<std::size_t>(end - number.data()));
    const std::size_t exponent = text.find_first_of("eE");
    // "1e-400" counts as tiny and gives 0; "1e400" has no '-' after its 'e' and gives infinity.
    const bool tiny =
        exponent != std::string_view::npos && text.substr(exponent + 1).starts_with('-');
    value = tiny ? 0.0 : HUGE_VAL;
  } else if (error != std::errc()) {
    value = 0;
  }
  // A finite double above the float range, such as 1e39, becomes infinity here rather than through
  // an out-of-range conversion.
  if (value > std::numeric_limits<float>::max()) value = HUGE_VAL;
  return static_cast<float>(negative ? -value : value);
}
