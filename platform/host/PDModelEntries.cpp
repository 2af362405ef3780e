// PDModel table: documents and pages over the engine.
#include <mupdf/pdf.h>

#include <algorithm>
#include <cstring>

#include "platform/host/CosValues.h"
#include "platform/host/EngineCall.h"
#include "platform/host/FixedMath.h"
#include "platform/host/PageBoxes.h"
#include "platform/win/CodePage.h"

namespace {

HostDocument& Doc(DocHandle doc) { return Host::Current().Documents().Find(doc); }

// Only a known path in the default file system, or with a null file system, opens. A missing path
// or any other file system raises kErrBadArgument before the document table is touched.
DocHandle OpenDocumentEntry(PathHandle path, FileSystemHandle fileSystem) {
  Host& host = Host::Current();
  const std::string* text = host.Paths().Find(path);
  if (text == nullptr || (fileSystem != nullptr && fileSystem != PathTable::DefaultFileSystem())) {
    Host::Raise(kErrBadArgument);
  }
  return host.Documents().Open(*text).Handle();
}

void CloseDocumentEntry(DocHandle doc) { Host::Current().Documents().Close(Doc(doc)); }
void SetDocumentFlagsEntry(DocHandle doc, std::int32_t flags) { Doc(doc).SetFlags(flags); }
CosDocHandle CosDocumentEntry(DocHandle doc) { return Doc(doc).CosHandle(); }
PathHandle DocumentFileEntry(DocHandle doc) { return Doc(doc).Path(); }
std::int32_t PageCountEntry(DocHandle doc) { return Doc(doc).PageCount(); }
std::int32_t PermissionsEntry(DocHandle doc) { return Doc(doc).Permissions(); }

// Looks up key in the trailer's Info dictionary and copies its string bytes. A missing Info, a
// missing key or a non-string value leaves length at 0, so the buffer becomes empty and 0 is
// returned.
std::int32_t InfoTextEntry(DocHandle doc, const char* key, char* buffer, std::int32_t size) {
  HostDocument& d = Doc(doc);
  if (key == nullptr || buffer == nullptr || size <= 0) Host::Raise(kErrBadArgument);
  fz_context* ctx = d.Context();
  const char* bytes = nullptr;
  std::size_t length = 0;
  EngineCall(ctx, kErrMissingObject, [&] {
    pdf_obj* value =
        pdf_dict_gets(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, d.Pdf()), PDF_NAME(Info)), key);
    if (pdf_is_string(ctx, value)) {
      bytes = pdf_to_str_buf(ctx, value);
      length = pdf_to_str_len(ctx, value);
    }
  });
  // At most size-1 bytes are copied, leaving room for the terminator: with size 4 and a 10-byte
  // value, n is 3 and buffer[3] is set to zero.
  const auto n =
      static_cast<std::int32_t>(std::min<std::size_t>(length, static_cast<std::size_t>(size - 1)));
  if (n > 0) std::memcpy(buffer, bytes, static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

// The returned handle is built only from the document id and the index, so acquiring the same page
// twice gives equal handles.
PageHandle AcquirePageEntry(DocHandle doc, std::int32_t index) {
  HostDocument& d = Doc(doc);
  return d.AcquirePage(index) == nullptr ? nullptr : HostDocument::PageHandleOf(d.Id(), index);
}

// acquired counts outstanding acquisitions. Releasing a page already at zero raises, and the
// release that brings the count to zero also drops readSince.
void ReleasePageEntry(PageHandle page) {
  HostPage* found = Host::Current().Documents().FindPage(page).second;
  if (found->acquired == 0) Host::Raise(kErrBadArgument);
  if (--found->acquired == 0) found->readSince.reset();  // the page's reading ends
}

CosValue PageDictionaryEntry(PageHandle page) {
  auto [doc, found] = Host::Current().Documents().FindPage(page);
  return HandOut(*doc, found->dict);
}

PageBoxes BoxesOf(PageHandle page) {
  auto [doc, found] = Host::Current().Documents().FindPage(page);
  return ReadPageBoxes(*doc, found->dict);
}

std::int32_t PageRotationEntry(PageHandle page) { return BoxesOf(page).rotation; }

// The fixed rectangle takes x0, y1, x1, y0 in that order, so its second field holds the larger y
// of an ordered box. A null out raises.
void WriteBox(const fz_rect& box, FixedRect* out) {
  if (out == nullptr) Host::Raise(kErrBadArgument);
  *out = FixedRect{FixedFromDouble(box.x0), FixedFromDouble(box.y1), FixedFromDouble(box.x1),
                   FixedFromDouble(box.y0)};
}

void PageMediaBoxEntry(PageHandle page, FixedRect* out) { WriteBox(BoxesOf(page).media, out); }
void PageCropBoxEntry(PageHandle page, FixedRect* out) { WriteBox(BoxesOf(page).crop, out); }

// Appends the platform bytes of one character when they fit in room; false when they do not.
bool AppendPlatformChar(int rune, char* out, std::int32_t& n, std::int32_t room) {
  // Characters past 0xFFFF become one '?' byte and the rest go through the ANSI code page. A
  // conversion that yields no bytes counts as not fitting, which ends the caller's loop.
  const CodePage codePage = AnsiCodePage();
  char bytes[kMaxCodePageBytes];
  int count = 1;
  if (rune > 0xFFFF) {
    bytes[0] = '?';  // outside every code page
  } else {
    count = WideUnitToCodePage(codePage, static_cast<WCHAR>(rune), bytes, nullptr);
  }
  if (count <= 0 || n + count > room) return false;
  std::memcpy(out + n, bytes, static_cast<std::size_t>(count));
  n += count;
  return true;
}

std::int32_t PdfTextToPlatformEntry(const char* text, std::int32_t length, char* out,
                                    std::int32_t size) {
  // A null text is allowed only with length 0. out is terminated at once, so even an empty
  // conversion leaves a valid string.
  if ((text == nullptr && length > 0) || length < 0 || out == nullptr || size <= 0)
    Host::Raise(kErrBadArgument);
  out[0] = '\0';
  if (length == 0) return 0;
  fz_context* ctx = Host::Current().Engine().Context();
  char* utf8 = nullptr;
  EngineCall(ctx, kErrNoMemory, [&] {
    utf8 = pdf_new_utf8_from_pdf_string(ctx, text, static_cast<std::size_t>(length));
  });
  std::int32_t n = 0;
  // The engine first decodes the PDF string to UTF-8, then each rune is re-encoded. Room is
  // size-1, so out[n] has space for the terminator. A character that does not fit whole stops the
  // copy, so no partial multibyte sequence is written.
  for (const char* s = utf8; *s != '\0';) {
    int rune = 0;
    s += fz_chartorune(&rune, s);
    if (!AppendPlatformChar(rune, out, n, size - 1)) break;
  }
  out[n] = '\0';
  fz_free(ctx, utf8);
  return n;
}

}  // namespace

// Registers each PDModel entry in its table slot.
void ServePDModelEntries(ServedTable& table) {
  table.Serve<pdmodel::OpenDocument>(&OpenDocumentEntry);
  table.Serve<pdmodel::CloseDocument>(&CloseDocumentEntry);
  table.Serve<pdmodel::SetDocumentFlags>(&SetDocumentFlagsEntry);
  table.Serve<pdmodel::CosDocument>(&CosDocumentEntry);
  table.Serve<pdmodel::DocumentFile>(&DocumentFileEntry);
  table.Serve<pdmodel::PageCount>(&PageCountEntry);
  table.Serve<pdmodel::InfoText>(&InfoTextEntry);
  table.Serve<pdmodel::Permissions>(&PermissionsEntry);
  table.Serve<pdmodel::AcquirePage>(&AcquirePageEntry);
  table.Serve<pdmodel::ReleasePage>(&ReleasePageEntry);
  table.Serve<pdmodel::PageDictionary>(&PageDictionaryEntry);
  table.Serve<pdmodel::PageRotation>(&PageRotationEntry);
  table.Serve<pdmodel::PageMediaBox>(&PageMediaBoxEntry);
  table.Serve<pdmodel::PageCropBox>(&PageCropBoxEntry);
  table.Serve<pdmodel::PdfTextToPlatform>(&PdfTextToPlatformEntry);
}
