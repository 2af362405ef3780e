// The platform's system cursors: one stable object per id. The host sets them as it sets its own.
#pragma once

constexpr int kIdcSizeNwse = 32642;  // diagonal, top-left to bottom-right
constexpr int kIdcSizeNesw = 32643;  // diagonal, bottom-left to top-right

struct SystemCursor {
  int id;
};

// Null for an id the platform has no cursor for.
const SystemCursor* LoadSystemCursor(int id);
