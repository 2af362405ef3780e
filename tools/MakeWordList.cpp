// Builds "english.dic" from a UTF-8 word list, one word a line: each word in code page 1252,
// lower-cased and stemmed by the system's own stemmer, sorted by unsigned bytes without duplicates,
// one key a line (LF). Words that code page 1252 cannot hold or that the stemmer refuses
// (apostrophes, digits) are left out.
//   MakeWordList <words.utf8> <english.dic>
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "layout/StemWord.h"
#include "platform/win/RuntimeLocale.h"

namespace {

class Utf8To1252 {
 public:
  Utf8To1252() : cd_(iconv_open("CP1252", "UTF-8")) {}
  ~Utf8To1252() {
    if (Ready()) iconv_close(cd_);
  }
  Utf8To1252(const Utf8To1252&) = delete;
  Utf8To1252& operator=(const Utf8To1252&) = delete;

  bool Ready() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Nothing when a character has no byte in code page 1252.
  std::optional<std::string> Convert(std::string text) {
    std::string out(text.size(), '\0');
    char* in = text.data();
    size_t inLeft = text.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
  }

 private:
  iconv_t cd_;
};

bool ByUnsignedBytes(const std::string& a, const std::string& b) {
  return std::strcmp(a.c_str(), b.c_str()) < 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: MakeWordList <words.utf8> <english.dic>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << argv[1] << ": cannot read\n";
    return 1;
  }
  // The locale the plug-in runs stemming under.
  SetRuntimeLocale("English_United States.1252");
  Utf8To1252 converter;
  if (!converter.Ready()) {
    std::cerr << "MakeWordList: no UTF-8 to CP1252 conversion\n";
    return 1;
  }
  std::vector<std::string> keys;
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    std::optional<std::string> word = converter.Convert(line);
    if (!word || word->empty() || word->find('\0') != std::string::npos) continue;
    if (StemWord(word->data()) == 0) continue;
    word->resize(std::strlen(word->c_str()));
    if (!word->empty()) keys.push_back(std::move(*word));
  }
  std::sort(keys.begin(), keys.end(), ByUnsignedBytes);
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

  const std::string temporary = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const std::string& key : keys) out << key << '\n';
    if (!out.flush()) {
      std::cerr << temporary << ": cannot write\n";
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[2]) != 0) {
    std::cerr << argv[2] << ": cannot write\n";
    return 1;
  }
  return keys.empty() ? 1 : 0;
}
