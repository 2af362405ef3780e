// PDModel table: documents, pages and their text, grouped by what they serve.
#pragma once

#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/Cos.h"

struct DocObject;
using DocHandle = DocObject*;
struct PageObject;
using PageHandle = PageObject*;

// Document flags (PDModel 75).
constexpr std::int32_t kDocModified = 1;

// Permission bits (PDModel 114), those of the document's encryption; an unencrypted document has all.
constexpr std::int32_t kPermCopy = 0x10;

// Raised when a document cannot be opened or written.
constexpr ErrorCode kErrDocNotPdf = 0x20020001;        // not a PDF the engine can open
constexpr ErrorCode kErrDocNeedsPassword = 0x20020002; // encrypted with a user password
constexpr ErrorCode kErrDocWrite = 0x20020003;         // the file could not be written

namespace pdmodel {
// Documents. Open takes one reference on the document (the same document when the file is open
// already); close gives one up, and the last one closes it.
using OpenDocument = HostEntry<TableId::PDModel, 66, DocHandle(PathHandle path, FileSystemHandle fileSystem)>;
using CloseDocument = HostEntry<TableId::PDModel, 71, void(DocHandle doc)>;
// Sets the given flags (kDocModified); a save clears kDocModified.
using SetDocumentFlags = HostEntry<TableId::PDModel, 75, void(DocHandle doc, std::int32_t flags)>;
using CosDocument = HostEntry<TableId::PDModel, 78, CosDocHandle(DocHandle doc)>;
// The path the document was opened from, owned by the host.
using DocumentFile = HostEntry<TableId::PDModel, 79, PathHandle(DocHandle doc)>;
using PageCount = HostEntry<TableId::PDModel, 83, std::int32_t(DocHandle doc)>;
// The raw bytes of an entry of the document information, at most size - 1 of them and terminated;
// 0 when the entry is absent or not a string.
using InfoText =
    HostEntry<TableId::PDModel, 104, std::int32_t(DocHandle doc, const char* key, char* buffer, std::int32_t size)>;
using Permissions = HostEntry<TableId::PDModel, 114, std::int32_t(DocHandle doc)>;

// Pages, 0-based. Acquire answers null for an index outside the document; each acquire is released.
using AcquirePage = HostEntry<TableId::PDModel, 84, PageHandle(DocHandle doc, std::int32_t index)>;
using ReleasePage = HostEntry<TableId::PDModel, 138, void(PageHandle page)>;
using PageDictionary = HostEntry<TableId::PDModel, 140, CosValue(PageHandle page)>;
// 0, 90, 180 or 270 (inherited; any other value answers 0).
using PageRotation = HostEntry<TableId::PDModel, 142, std::int32_t(PageHandle page)>;
// Normalised boxes; the crop box is inherited and defaults to the media box.
using PageMediaBox = HostEntry<TableId::PDModel, 144, void(PageHandle page, FixedRect* box)>;
using PageCropBox = HostEntry<TableId::PDModel, 146, void(PageHandle page, FixedRect* box)>;

// Text. A PDF text string (PDFDocEncoding or UTF-16BE with its mark) in the platform's code page
// (Windows-1252); characters outside it become '?'. Writes at most size - 1 bytes and answers their count.
using PdfTextToPlatform =
    HostEntry<TableId::PDModel, 303, std::int32_t(const char* text, std::int32_t length, char* out, std::int32_t size)>;
}  // namespace pdmodel
