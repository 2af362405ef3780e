#include "platform/host/CursorTable.h"

#include "platform/host/Host.h"

// Makes each standard cursor on first request and keeps it for the table's life, so one id always
// yields the same handle. Set records the current cursor and counts every call.
CursorHandle CursorTable::Standard(std::int32_t id) {
  std::unique_ptr<CursorObject>& cursor = standard_[id];
  if (cursor == nullptr) cursor = std::make_unique<CursorObject>(CursorObject{id});
  return cursor.get();
}

void CursorTable::Set(CursorHandle cursor) {
  if (cursor == nullptr) Host::Raise(kErrBadArgument);
  current_ = cursor;
  ++setCount_;
}
