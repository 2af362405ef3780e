// AcroSupport table: host memory, 16.16 fixed-point arithmetic and path objects.
#pragma once

#include <cstddef>

#include "platform/hostapi/HostTable.h"

struct FileSystemObject;
using FileSystemHandle = FileSystemObject*;
struct PathObject;
using PathHandle = PathObject*;

namespace acrosupport {
using Allocate = HostEntry<TableId::AcroSupport, 1, void*(std::size_t size)>;
using Free = HostEntry<TableId::AcroSupport, 3, void(void* block)>;
using FixedMultiply = HostEntry<TableId::AcroSupport, 12, Fixed(Fixed a, Fixed b)>;
// out = second x first: the second matrix is applied first (row vectors), so concatenating
// (ctm, form) maps form space through the form matrix and then the CTM.
using ConcatMatrix =
    HostEntry<TableId::AcroSupport, 16,
              void(FixedMatrix* out, const FixedMatrix* first, const FixedMatrix* second)>;
// Raises kErrBadArgument for a singular matrix; out may be the input.
using InvertMatrix =
    HostEntry<TableId::AcroSupport, 17, void(FixedMatrix* out, const FixedMatrix* in)>;
using TransformPoint = HostEntry<TableId::AcroSupport, 18,
                                 void(FixedPoint* out, const FixedMatrix* m, const FixedPoint* p)>;
// The normalised bounding box of the four transformed corners.
using TransformRect = HostEntry<TableId::AcroSupport, 19,
                                void(FixedRect* out, const FixedMatrix* m, const FixedRect* r)>;

// Path objects: owned by the host for its lifetime, the same object for the same text.
using PathFromText =
    HostEntry<TableId::AcroSupport, 20, PathHandle(const char* text, FileSystemHandle fileSystem)>;
// The host's one file system; both arguments are 0.
using DefaultFileSystem =
    HostEntry<TableId::AcroSupport, 21, FileSystemHandle(std::int32_t, std::int32_t)>;
// Gives back a text from PathToText.
using ReleasePathText =
    HostEntry<TableId::AcroSupport, 25, void(FileSystemHandle fileSystem, char* text)>;
// A new zero-terminated copy of the path's text in host memory, given back with ReleasePathText.
using PathToText = HostEntry<TableId::AcroSupport, 37, char*(PathHandle path)>;
}  // namespace acrosupport
