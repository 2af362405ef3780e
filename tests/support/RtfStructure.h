// A structural check of the RTF documents the writer makes: braces balance and the document is one
// group, every control word is one the writer may write, "\'" takes two hex digits, and the hex
// data of a picture holds hex digits only, an even number of them.
#pragma once

#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Empty when the document is sound, else what is wrong and where.
inline std::string CheckRtfStructure(std::string_view rtf) {
  // std::less<> lets contains() look up the string_view word without building a string.
  static const std::set<std::string, std::less<>> kWords = {"rtf",        "ansi",
                                                            "ansicpg",    "deff",
                                                            "fonttbl",    "f",
                                                            "fnil",       "froman",
                                                            "fswiss",     "fmodern",
                                                            "ftech",      "fcharset",
                                                            "colortbl",   "red",
                                                            "green",      "blue",
                                                            "pard",       "intbl",
                                                            "qr",         "qc",
                                                            "qj",         "fi",
                                                            "li",         "ri",
                                                            "sb",         "sa",
                                                            "sl",         "slmult",
                                                            "tx",         "tqr",
                                                            "tqc",        "tqdec",
                                                            "tldot",      "tlhyph",
                                                            "tlul",       "shading",
                                                            "cfpat",      "cbpat",
                                                            "plain",      "tab",
                                                            "b",          "i",
                                                            "fs",         "super",
                                                            "sub",        "nosupersub",
                                                            "cf",         "chshdng",
                                                            "chcfpat",    "chcbpat",
                                                            "charscalex", "par",
                                                            "cell",       "row",
                                                            "trowd",      "trgap",
                                                            "clmgf",      "clmrg",
                                                            "clshdng",    "clcfpat",
                                                            "clcbpat",    "cellx",
                                                            "shppict",    "pict",
                                                            "dibitmap",   "wbmbitspixel",
                                                            "wbmplanes",  "wbmwidthbytes",
                                                            "picw",       "pich",
                                                            "picwgoal",   "pichgoal",
                                                            "picscalex",  "picscaley"};
  // One entry per open brace: whether \pict appeared directly in that group, and how many hex
  // digits its text held.
  struct Group {
    bool picture = false;
    size_t hexDigits = 0;
  };
  std::vector<Group> groups;
  const auto where = [&](size_t i) { return " at " + std::to_string(i); };
  // The check on the first byte keeps groups non-empty from the start. Because nothing may follow
  // the closing of the outermost group, groups.back() is never reached while groups is empty.
  if (rtf.substr(0, 5) != "{\\rtf") return "no {\\rtf at the start";
  for (size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '{') {
      groups.push_back({});
    } else if (c == '}') {
      // The count covers only the picture group's own text. Digits in a nested group, or in
      // parameters such as \picw100, are not counted.
      if (groups.back().picture && groups.back().hexDigits % 2 != 0)
        return "odd hex data" + where(i);
      groups.pop_back();
      // Closing the outermost group must be the last byte, so "{\rtf1}\n" fails here.
      if (groups.empty() && i + 1 != rtf.size()) return "text after the document" + where(i);
    } else if (c == '\\') {
      if (++i >= rtf.size()) return "'\\' at the end";
      if (std::isalpha(static_cast<unsigned char>(rtf[i]))) {
        const size_t start = i;
        while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) ++i;
        const std::string_view word = rtf.substr(start, i - start);
        if (!kWords.contains(word))
          return "unknown control word \\" + std::string(word) + where(start);
        if (word == "pict") groups.back().picture = true;
        // An optional '-' and digits form the parameter. In "\fs24 x", i stops at the blank and is
        // kept, so the loop's ++i consumes it. In "\par}", i stops at '}' and is stepped back so
        // that the brace is seen next.
        if (i < rtf.size() && rtf[i] == '-') ++i;
        while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i]))) ++i;
        if (i >= rtf.size() || rtf[i] != ' ') --i;  // a blank ends the word and is part of it
      } else if (rtf[i] == '\'') {
        // The check needs both digits to be present before the end: "\'e9" passes, while "\'e" at
        // the end fails.
        if (i + 2 >= rtf.size() || !std::isxdigit(static_cast<unsigned char>(rtf[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(rtf[i + 2])))
          return "bad \\' escape" + where(i);
        i += 2;
      } else if (rtf[i] != '\\' && rtf[i] != '{' && rtf[i] != '}' && rtf[i] != '*') {
        return "unknown control symbol" + where(i);
      }
    } else if (!groups.empty() && groups.back().picture) {
      if (!std::isxdigit(static_cast<unsigned char>(c))) return "not hex in a picture" + where(i);
      ++groups.back().hexDigits;
    }
  }
  // An empty result means the document is sound. Reaching the end with a group still open means a
  // '{' was never closed.
  return groups.empty() ? "" : "unclosed group";
}
