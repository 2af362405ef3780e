/*
 * Divides one cell's text into one part per column width, appended as plain text. Double-byte text
 * is cut by character counts. Other text is split at blanks into words. When the ways of placing
 * the column starts are few enough, BestAssignment tries them all; otherwise the words are dealt
 * out evenly. With two columns and no blank, blanks are first inserted at the joins and removed
 * again after the search.
 */
#include "filters/SplitTextOverColumns.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/win/RuntimeLocale.h"

namespace {

using Words = std::vector<std::string>;

std::vector<CMarkedText> CutAtWidths(const CMarkedText& text, const std::vector<int>& widths) {
  std::vector<CMarkedText> parts(widths.size());
  size_t position = 0;
  // Each column but the last takes widths[k] characters, a double-byte character counting once,
  // and the last takes whatever is left. Example: "abcdefg" with widths {3, 2, 9} gives "abc",
  // "de", "fg".
  for (size_t k = 0; k + 1 < widths.size(); ++k) {
    size_t end = position;
    for (int taken = 0; taken < widths[k] && end < text.GetSize(); ++taken)
      end += text.CharLength(end);
    parts[k].Append(text, position, end);
    position = end;
  }
  parts.back().Append(text, position, text.GetSize());
  return parts;
}

bool IsWordJoin(unsigned char a, unsigned char b) {
  return (a == '%' && b != ')') || (LocaleIsDigit(a) && b == '$') ||
         (LocaleIsLower(a) && LocaleIsUpper(b)) || (LocaleIsAlpha(a) && LocaleIsDigit(b));
}

std::string WithBlanksAtJoins(const std::string& text) {
  std::string copy;
  for (size_t i = 0; i < text.size(); ++i) {
    copy += text[i];
    if (i + 1 < text.size() &&
        IsWordJoin(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1]))) {
      copy += ' ';
    }
  }
  return copy;
}

Words SplitIntoWords(const std::string& text) {
  Words words;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    if (end > i) words.push_back(text.substr(i, end - i));
    i = end + 1;
  }
  return words;
}

// C(words - 1, columns - 1) in unsigned 32-bit arithmetic; 0 when either product overflows.
std::uint32_t CountAssignments(std::uint32_t words, std::uint32_t columns) {
  // Called only with words > columns, so words - columns does not wrap. Example with 5 words and 3
  // columns: high is 2 and low is 2, the product is 3 × 4 = 12, the factorial is 2, and the result
  // is 6.
  std::uint32_t high = std::max(words - columns, columns - 1);
  std::uint32_t low = std::min(words - columns, columns - 1);
  std::uint32_t product = 1;
  std::uint32_t factorial = 1;
  for (std::uint32_t i = high + 1; i <= words - 1; ++i) {
    if (__builtin_mul_overflow(product, i, &product)) return 0;
  }
  for (std::uint32_t i = 2; i <= low; ++i) {
    if (__builtin_mul_overflow(factorial, i, &factorial)) return 0;
  }
  return product / factorial;
}

std::string JoinWords(const Words& words, size_t first, size_t end) {
  std::string joined;
  for (size_t j = first; j < end; ++j) joined += (j > first ? " " : "") + words[j];
  return joined;
}

// The start word of every column, column 0 starting at word 0, with the least mean squared
// deviation of the column lengths from the widths; the first of equal costs wins.
std::vector<size_t> BestAssignment(const Words& words, const std::vector<int>& widths) {
  const size_t n = widths.size();
  std::vector<std::int64_t> ends(words.size() + 1,
                                 0);  // ends[j]: length of words 0..j-1 with blanks
  for (size_t j = 0; j < words.size(); ++j)
    ends[j + 1] = ends[j] + static_cast<std::int64_t>(words[j].size()) + 1;
  auto cost = [&](const std::vector<size_t>& starts) {
    std::int64_t sum = 0;
    for (size_t k = 0; k < n; ++k) {
      size_t end = k + 1 < n ? starts[k + 1] : words.size();
      // ends[end] - ends[start] - 1 is the column's word lengths plus one blank between each pair.
      // Example: words "ab", "c", "def" with widths {4, 3} give ends 0, 3, 5, 9. Starts {0, 1}
      // give lengths 2 and 5, a cost of (4 + 4) / 2 = 4. Starts {0, 2} give lengths 4 and 3, a
      // cost of 0, and are kept.
      std::int64_t deviation = ends[end] - ends[starts[k]] - 1 - widths[k];
      sum += deviation * deviation;
    }
    return static_cast<double>(sum) / static_cast<double>(n);
  };
  std::vector<size_t> starts(n);
  for (size_t k = 0; k < n; ++k) starts[k] = k;
  std::vector<size_t> best = starts;
  float bestCost = static_cast<float>(cost(starts));
  while (true) {
    // Next assignment in lexicographic order, the last start advancing fastest.
    size_t k = n - 1;
    while (k > 0 && starts[k] == words.size() - n + k) --k;
    if (k == 0) break;
    ++starts[k];
    for (size_t m = k + 1; m < n; ++m) starts[m] = starts[m - 1] + 1;
    double c = cost(starts);
    if (c < bestCost) {
      best = starts;
      bestCost = static_cast<float>(c);
    }
  }
  return best;
}

}  // namespace

std::vector<CMarkedText> SplitTextOverColumns(const CMarkedText& text,
                                              const std::vector<int>& widths) {
  const size_t n = widths.size();
  if (n == 0) return {};
  if (text.HasLeadByte()) return CutAtWidths(text, widths);

  const std::string& original = text.GetBytes();
  bool joined = n == 2 && original.find(' ') == std::string::npos;
  std::string copy = joined ? WithBlanksAtJoins(original) : original;
  // Stays true only when a blank was actually inserted, so text with no join is left as it is.
  joined = joined && copy != original;
  const Words words = SplitIntoWords(copy);
  const size_t w = words.size();

  std::vector<std::string> parts(n);
  if (w <= n) {
    // Example: 1 word over 4 columns has an offset of 1 and lands in column 1. Empty text leaves
    // every part empty.
    size_t offset = (n - w) / 2;
    for (size_t j = 0; j < w; ++j) parts[j + offset] = words[j];
  } else if (std::uint32_t count =
                 CountAssignments(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(n));
             count != 0 && count <= kMaxColumnSplitCandidates) {
    std::vector<size_t> starts = BestAssignment(words, widths);
    for (size_t k = 0; k < n; ++k)
      parts[k] = JoinWords(words, starts[k], k + 1 < n ? starts[k + 1] : w);
    // The text had no blank: every blank is one inserted at a join, so the parts are the text cut
    // there.
    if (joined) {
      for (std::string& part : parts) std::erase(part, ' ');
    }
  } else {
    // perColumn is at least 1 because w > n. The last column also takes the remainder, so 7 words
    // over 3 columns go 2, 2, 3.
    size_t perColumn = w / n;
    for (size_t j = 0; j < w; ++j) {
      std::string& part = parts[std::min(j / perColumn, n - 1)];
      part += (part.empty() ? "" : " ") + words[j];
    }
  }
  std::vector<CMarkedText> marked(n);
  for (size_t k = 0; k < n; ++k) marked[k].AppendPlain(parts[k]);
  return marked;
}
