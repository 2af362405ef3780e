// A zone's phrases written as text, so that layout tests need no PDF. One line per font style or
// phrase:
//   style <id> <PDF name> <kind> <flags> <width unit> <metric 2> <script index>
//   <left> <bottom> <right> <top> <type> <flags> <style id> <size> <text colour> <back colour>
//   "<text>"
// Types: text, space, dot, dash, underscore. Flags are numbers (64 or 0x40); colours are 0x00BBGGRR
// in hexadecimal without a prefix; numbers may be nan or inf. The text is quoted, with the escapes
// \" \\ \t and \uXXXX. Empty lines and lines starting with '#' are skipped.
#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/Phrase.h"

class PhraseFixture {
 public:
  explicit PhraseFixture(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const size_t start = line.find_first_not_of(" \t");
      if (start == std::string::npos || line[start] == '#') continue;
      try {
        if (line.compare(start, 6, "style ") == 0) {
          AddStyle(line.substr(start + 6));
        } else {
          AddPhrase(line.substr(start));
        }
      } catch (const std::exception& e) {
        throw std::invalid_argument("fixture line " + std::to_string(number) + ": " + e.what() +
                                    ": " + line);
      }
    }
  }
  // elements_ is given raw pointers to phrases this object owns, so copying is not allowed.
  PhraseFixture(const PhraseFixture&) = delete;
  PhraseFixture& operator=(const PhraseFixture&) = delete;

  // The phrases in the order written, as the zone's element list.
  const CItemList& Elements() const { return elements_; }
  // at() throws on an index outside the phrases. The index is the phrase's position in the text,
  // the same number passed as the last argument when it was built.
  CPhrase& Phrase(int index) { return *phrases_.at(static_cast<size_t>(index)); }
  int PhraseCount() const { return static_cast<int>(phrases_.size()); }

 private:
  // Reads exactly count blank-separated fields and leaves the stream just after them, so the
  // quoted text that follows can still be read.
  static std::vector<std::string> Fields(std::istream& in, int count) {
    std::vector<std::string> fields(static_cast<size_t>(count));
    for (std::string& field : fields) {
      if (!(in >> field)) throw std::invalid_argument("too few fields");
    }
    return fields;
  }

  // The whole field must parse: "1.5x" is rejected. strtof also takes nan and inf, which the
  // format allows.
  static float Number(const std::string& field) {
    char* end = nullptr;
    const float value = std::strtof(field.c_str(), &end);
    if (end == field.c_str() || *end != 0) throw std::invalid_argument("not a number: " + field);
    return value;
  }

  // Base 0 lets flags be written as 64 or 0x40; colours are read with base 16; counts and ids with
  // base 10.
  static unsigned long Unsigned(const std::string& field, int base) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(field.c_str(), &end, base);
    if (end == field.c_str() || *end != 0) throw std::invalid_argument("not a number: " + field);
    return value;
  }

  static int PhraseType(const std::string& name) {
    static const std::map<std::string, int> kTypes = {{"text", TYPE_TEXT},
                                                      {"space", TYPE_SPACE},
                                                      {"dot", TYPE_DOT},
                                                      {"dash", TYPE_DASH},
                                                      {"underscore", TYPE_UNDERSCORE}};
    const auto it = kTypes.find(name);
    if (it == kTypes.end()) throw std::invalid_argument("unknown type: " + name);
    return it->second;
  }

  // Takes the rest of the line. Only blanks may come before the first quote, and only blanks or a
  // CR after the last. A lone quote (close == open) is rejected.
  static std::u16string QuotedText(std::istream& in) {
    std::string rest;
    std::getline(in, rest);
    const size_t open = rest.find('"');
    const size_t close = rest.rfind('"');
    if (open == std::string::npos || close == open || rest.find_first_not_of(" \t") != open ||
        rest.find_first_not_of(" \t\r", close + 1) != std::string::npos) {
      throw std::invalid_argument("the text must be quoted");
    }
    std::u16string text;
    for (size_t i = open + 1; i < close; ++i) {
      char c = rest[i];
      if (c != '\\') {
        if (static_cast<unsigned char>(c) >= 0x80)
          throw std::invalid_argument("write non-ASCII as \\uXXXX");
        text += static_cast<char16_t>(c);
        continue;
      }
      // A backslash just before the closing quote reads as 0 and fails as a bad escape.
      c = ++i < close ? rest[i] : 0;
      if (c == 'u' && i + 4 < close) {
        text += static_cast<char16_t>(Unsigned(rest.substr(i + 1, 4), 16));
        i += 4;
      } else if (c == 't') {
        text += u'\t';
      } else if (c == '"' || c == '\\') {
        text += static_cast<char16_t>(c);
      } else {
        throw std::invalid_argument("bad escape");
      }
    }
    return text;
  }

  void AddStyle(const std::string& line) {
    std::istringstream in(line);
    // Seven fields: id, PDF name, kind, flags (any base), width unit, metric 2 and script index.
    const std::vector<std::string> f = Fields(in, 7);
    auto style = std::make_unique<CFontStyle>();
    style->Id = static_cast<int>(Unsigned(f[0], 10));
    style->PdfName = CWideString(f[1].c_str());
    style->Kind = static_cast<int>(Unsigned(f[2], 10));
    style->Flags = static_cast<unsigned>(Unsigned(f[3], 0));
    style->WidthUnit = Number(f[4]);
    style->Metric2 = Number(f[5]);
    style->ScriptIndex = static_cast<int>(Unsigned(f[6], 10));
    // Style ids must be unique, since phrases refer to styles by id.
    if (!styles_.emplace(style->Id, std::move(style)).second)
      throw std::invalid_argument("style defined twice");
  }

  void AddPhrase(const std::string& line) {
    std::istringstream in(line);
    const std::vector<std::string> f = Fields(in, 10);
    // The style is looked up before the text is read, so an unknown style is reported even when
    // the text is also malformed.
    const auto style = styles_.find(static_cast<int>(Unsigned(f[6], 10)));
    if (style == styles_.end()) throw std::invalid_argument("unknown style " + f[6]);
    const std::u16string text = QuotedText(in);
    // The file gives left, bottom, right, top. The box takes fields 0, 3, 2 and 1, that is left,
    // top, right, bottom.
    const CFloatRect box(Number(f[0]), Number(f[3]), Number(f[2]), Number(f[1]));
    phrases_.push_back(std::make_unique<CPhrase>(
        1.0f, 0.0f, static_cast<ColorRef>(Unsigned(f[8], 16)),
        static_cast<ColorRef>(Unsigned(f[9], 16)), text.c_str(), PhraseType(f[4]),
        static_cast<std::uint32_t>(Unsigned(f[5], 0)), style->second.get(), Number(f[7]), box,
        static_cast<int>(phrases_.size())));
    // The element list and phrases_ keep the same order, so Elements and Phrase(i) agree.
    elements_.AddTail(static_cast<CLayoutElement*>(phrases_.back().get()));
  }

  // Keyed by style id; each phrase is built with a pointer to its entry.
  std::map<int, std::unique_ptr<CFontStyle>> styles_;
  std::vector<std::unique_ptr<CPhrase>> phrases_;
  CItemList elements_;
};
