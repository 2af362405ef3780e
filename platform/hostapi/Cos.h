// Cos table: the objects of a document (dictionaries, arrays, numbers, names, strings, streams).
#pragma once

#include "platform/hostapi/HostTable.h"

// A host Cos object, passed and answered by value. The null object is {0, 0}; any other value names
// a document and a handle that holds its own reference until it is destroyed (Cos 15) or the
// document closes.
struct CosValue {
  std::uint32_t document;
  std::uint32_t handle;
};

struct CosDocObject;
using CosDocHandle = CosDocObject*;

// Type codes of Cos 2. Indirect references answer their target's type.
constexpr std::int32_t kCosNull = 0;
constexpr std::int32_t kCosInteger = 1;
constexpr std::int32_t kCosFixed = 2;
constexpr std::int32_t kCosBoolean = 3;
constexpr std::int32_t kCosName = 4;
constexpr std::int32_t kCosString = 5;
constexpr std::int32_t kCosDict = 6;
constexpr std::int32_t kCosArray = 7;
constexpr std::int32_t kCosStream = 8;

// Raised by the Cos entries and by the plug-in's own Cos objects.
constexpr ErrorCode kErrCosNotDict = 0x2001000E;
constexpr ErrorCode kErrCosNotArray = 0x2001000F;
constexpr ErrorCode kErrCosNotNumber = 0x20010010;
constexpr ErrorCode kErrCosNotBoolean = 0x20010011;
constexpr ErrorCode kErrCosNotName = 0x20010012;
constexpr ErrorCode kErrCosNotString = 0x20010013;
constexpr ErrorCode kErrCosUnsupported = 0x20010017;
constexpr ErrorCode kErrCosIndexRange = 0x20010018;

// Called by Cos 4 for each entry of a dictionary; answering false stops the walk. A raise leaves
// Cos 4 with the same code after the host has cleaned up.
using CosDictEntryProc = HostBool (*)(CosValue key, CosValue value, void* clientData);

// Not "cos": that name is taken by the C library's cosine in the global namespace.
namespace cosobj {
// Same object (after resolving references); the null object equals only itself.
using Equal = HostEntry<TableId::Cos, 1, HostBool(CosValue a, CosValue b)>;
using Type = HostEntry<TableId::Cos, 2, std::int32_t(CosValue object)>;
// Walks a snapshot of the entries; answers false when the procedure stopped the walk.
using EnumDict =
    HostEntry<TableId::Cos, 4, HostBool(CosValue dict, CosDictEntryProc proc, void* clientData)>;
using NullObject = HostEntry<TableId::Cos, 6, CosValue()>;

// New direct objects of a document; indirect must be false (the stand-in makes no indirect
// objects).
using NewInteger =
    HostEntry<TableId::Cos, 7, CosValue(CosDocHandle doc, HostBool indirect, std::int32_t value)>;
using NewFixed =
    HostEntry<TableId::Cos, 8, CosValue(CosDocHandle doc, HostBool indirect, Fixed value)>;
using NewBoolean =
    HostEntry<TableId::Cos, 9, CosValue(CosDocHandle doc, HostBool indirect, HostBool value)>;
using NewName =
    HostEntry<TableId::Cos, 10, CosValue(CosDocHandle doc, HostBool indirect, Atom name)>;
// The bytes are copied and may hold zeros.
using NewString = HostEntry<TableId::Cos, 11,
                            CosValue(CosDocHandle doc, HostBool indirect, const char* bytes,
                                     std::int32_t length)>;
using NewArray =
    HostEntry<TableId::Cos, 12, CosValue(CosDocHandle doc, HostBool indirect, std::int32_t room)>;
using NewDict =
    HostEntry<TableId::Cos, 13, CosValue(CosDocHandle doc, HostBool indirect, std::int32_t room)>;

// Gives up the value's handle; the object lives on while a container holds it.
using Destroy = HostEntry<TableId::Cos, 15, void(CosValue object)>;

// A real answers its nearest integer; integers and reals saturate to the 32-bit range.
using IntegerValue = HostEntry<TableId::Cos, 16, std::int32_t(CosValue object)>;
using FixedValue = HostEntry<TableId::Cos, 17, Fixed(CosValue object)>;
using BooleanValue = HostEntry<TableId::Cos, 18, HostBool(CosValue object)>;
using NameValue = HostEntry<TableId::Cos, 19, Atom(CosValue object)>;
// The bytes stay valid while the value's handle lives.
using StringValue = HostEntry<TableId::Cos, 20, const char*(CosValue object, std::int32_t* length)>;

// An absent key answers the null object.
using DictGet = HostEntry<TableId::Cos, 21, CosValue(CosValue dict, Atom key)>;
// Replaces an existing value.
using DictPut = HostEntry<TableId::Cos, 22, void(CosValue dict, Atom key, CosValue value)>;
using DictRemove = HostEntry<TableId::Cos, 23, void(CosValue dict, Atom key)>;
using DictKnown = HostEntry<TableId::Cos, 24, HostBool(CosValue dict, Atom key)>;

// An index outside 0..length-1 raises kErrCosIndexRange.
using ArrayGet = HostEntry<TableId::Cos, 25, CosValue(CosValue array, std::int32_t index)>;
// Index = length appends; beyond it raises kErrCosIndexRange.
using ArrayPut =
    HostEntry<TableId::Cos, 26, void(CosValue array, std::int32_t index, CosValue value)>;
// Removes the first element that is this very object; nothing when it is absent.
using ArrayRemove = HostEntry<TableId::Cos, 28, void(CosValue array, CosValue element)>;
using ArrayLength = HostEntry<TableId::Cos, 29, std::int32_t(CosValue array)>;
// True for a reference to an object the document's file holds on its own (every stream is one);
// false for a direct object and the null object.
using IsIndirect = HostEntry<TableId::Cos, 30, HostBool(CosValue object)>;
}  // namespace cosobj

inline bool IsNullCosValue(CosValue value) { return value.document == 0 && value.handle == 0; }
