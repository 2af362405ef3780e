// One font as used on one page, and the script table that gives each script its code page and
// character set.
#pragma once

#include "model/BaseObject.h"
#include "model/ObjectPool.h"
#include "model/WideString.h"

enum FontKind {
  FONT_UNKNOWN = 0,
  FONT_TRUETYPE = 1,
  FONT_TYPE1 = 2,
  FONT_TYPE3 = 3,
  FONT_MMTYPE1 = 4,
  FONT_TYPE0 = 5,
  FONT_TYPE42 = 6
};

enum FontStyleFlags : unsigned {
  STYLE_BOLD = 0x01,
  STYLE_ITALIC = 0x02,
  STYLE_SYMBOLIC = 0x08,
  STYLE_FIXED_PITCH = 0x10,
  STYLE_SERIF = 0x20,
  STYLE_SCRIPT_CODE_PAGE = 0x40,  // text converted with the script's code page, else with 1252
  STYLE_VERTICAL = 0x80,
};

// Columns of the script table; -1 means the caller's default applies.
struct ScriptRow {
  int ansiCodePage;
  int macCodePage;
  int oemCodePage;
  int charset;
};

constexpr int kScriptCount = 21;
extern const ScriptRow gScriptTable[kScriptCount];

class CFontStyle : public CBaseObject {
 public:
  CFontStyle() = default;
  CFontStyle(const CFontStyle&) = default;
  CFontStyle& operator=(const CFontStyle&) = default;

  void CopyFrom(const CFontStyle& other) { *this = other; }
  // Counted with the phrases that use it.
  static void* operator new(std::size_t bytes) { return PoolAllocate(bytes); }
  static void operator delete(void* memory, std::size_t bytes) { PoolFree(memory, bytes); }
  // Every field but the id compares exactly.
  bool IsEqual(const CFontStyle& other) const;
  // The script's ANSI code page or Windows character set; the default when the script has none.
  int GetScriptCodePage(int defaultCodePage) const;
  int GetScriptCharset(int defaultCharset) const;

  int Id = -1;
  CWideString PdfName;
  CWideString FaceName;  // the installed face mapped to the PDF font
  int Kind = FONT_UNKNOWN;
  unsigned Flags = 0;
  float WidthUnit = 0;
  float Metric2 = 0;
  float Metric3 = 0;
  float Metric4 = 0;
  int ScriptIndex = 0;
  float TopInset = 0;
  float BottomInset = 0;
};
