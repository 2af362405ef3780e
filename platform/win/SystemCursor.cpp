/*
 * Returns a pointer into a static table, so each id always yields the same object for the life of
 * the program.
 */
#include "platform/win/SystemCursor.h"

const SystemCursor* LoadSystemCursor(int id) {
  static constexpr SystemCursor kCursors[] = {{kIdcSizeNwse}, {kIdcSizeNesw}};
  for (const SystemCursor& cursor : kCursors)
    if (cursor.id == id) return &cursor;
  return nullptr;
}
