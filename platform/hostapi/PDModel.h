// PDModel table: documents, pages and their text, grouped by what they serve.
#pragma once

#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/Cos.h"
#include "platform/win/Gdi.h"

struct DocObject;
using DocHandle = DocObject*;
struct PageObject;
using PageHandle = PageObject*;
struct FontObject;
using FontHandle = FontObject*;
struct XObjectObject;
using XObjectHandle = XObjectObject*;

// Document flags (PDModel 75).
constexpr std::int32_t kDocModified = 1;

// Permission bits (PDModel 114), those of the document's encryption; an unencrypted document has
// all.
constexpr std::int32_t kPermCopy = 0x10;

// Raised when a document cannot be opened or written.
constexpr ErrorCode kErrDocNotPdf = 0x20020001;         // not a PDF the engine can open
constexpr ErrorCode kErrDocNeedsPassword = 0x20020002;  // encrypted with a user password
constexpr ErrorCode kErrDocWrite = 0x20020003;          // the file could not be written
constexpr ErrorCode kErrDocNotFile = 0x20020004;   // a FIFO, device, folder: not a regular file
constexpr ErrorCode kErrDocReadOnly = 0x20020006;  // the file allows no writing
constexpr ErrorCode kErrDocOwner = 0x20020007;     // the file's owner could not be kept
constexpr ErrorCode kErrDocChanged = 0x20020008;   // the file opened changed, or another is there
constexpr ErrorCode kErrDocBusy = 0x2002000A;      // another process holds the save's turn
constexpr ErrorCode kErrDocNoSpace = 0x2002000E;   // a write found the disk or the quota full
constexpr ErrorCode kErrDocTooLarge = 0x2002000F;  // a write passed the file-size limit
// Another user's link, FIFO or file in a sticky world-writable folder, which fopen would refuse.
constexpr ErrorCode kErrDocDenied = 0x2002000D;
// Opening it, its page tree included, took the engine past its memory budget.
constexpr ErrorCode kErrDocBeyondBudget = 0x2002000B;

// Raised by the content enumerations for content beyond the decompression bound.
constexpr ErrorCode kErrContentTooLarge = 0x20020005;
// Raised by the content and resource enumerations, by an open, by a save and by the Cos entries
// that read a value when the host is told to stop (a signal while it serves).
constexpr ErrorCode kErrReadingStopped = 0x20020009;
// Raised by the content and resource enumerations of a page once its reading took longer than the
// host's render budget, and by an open that took longer.
constexpr ErrorCode kErrReadingTooLong = 0x2002000C;
// Raised by a page's drawing that the engine or the drawing program did not complete (the program
// tells stderr why it could not start); a drawing refused for memory raises kErrNoMemory, one past
// the render budget kErrReadingTooLong, one stopped kErrReadingStopped.
constexpr ErrorCode kErrDrawingFailed = 0x20020010;

// Font metrics (PDModel 124), in glyph units (1/1000 em); flags are the font descriptor's.
struct FontMetrics {
  std::int32_t flags;
  FixedRect fontBox;  // left, top, right, bottom
  std::int16_t missingWidth;
  std::int16_t stemV;
  std::int16_t stemH;
  std::int16_t capHeight;
  std::int16_t xHeight;
  std::int16_t ascent;
  std::int16_t descent;
  std::int16_t leading;
  std::int16_t maxWidth;
  std::int16_t avgWidth;
  std::int16_t italicAngle;
  std::int16_t unused[5];
};

// Font descriptor flags.
constexpr std::int32_t kFontFixedPitch = 0x01;
constexpr std::int32_t kFontSerif = 0x02;
constexpr std::int32_t kFontSymbolic = 0x04;
constexpr std::int32_t kFontNonsymbolic = 0x20;
constexpr std::int32_t kFontItalic = 0x40;

// Encoding indices of PDModel 121: none, the host's predefined encodings, and the font's own.
constexpr std::int32_t kEncodingNone = -1;
constexpr std::int32_t kEncodingMacRoman = 0;
constexpr std::int32_t kEncodingMacExpert = 1;
constexpr std::int32_t kEncodingWinAnsi = 2;
constexpr std::int32_t kEncodingStandard = 3;
constexpr std::int32_t kEncodingPdfDoc = 4;
constexpr std::int32_t kEncodingOwn = 5;

// Resource procedures get the resource, its name in the resource dictionary and the client data;
// answering false stops the enumeration.
using FontResourceProc = HostBool (*)(FontHandle font, const char* name, void* clientData);
using XObjectResourceProc = HostBool (*)(XObjectHandle xobject, const char* name, void* clientData);

struct ResourceCallbacks {
  std::uint32_t size;  // sizeof(ResourceCallbacks)
  FontResourceProc font;
  XObjectResourceProc xobject;
  HostProc unused1;
  HostProc unused2;
};

// Content objects handed to the content procedures: text (one per text-showing operator), path (one
// per path-painting operator) and image (inline images). A handle is valid while its procedure
// runs.
struct ContentObject;
using ContentObjectHandle = ContentObject*;

// Content procedures answer true to let the enumeration go on. Boxes are {left, top, right, bottom}
// in page space (the form's own space inside a form).
using TextObjectProc = HostBool (*)(ContentObjectHandle text, void* clientData);
using PathObjectProc = HostBool (*)(ContentObjectHandle path, void* clientData);
using ImageObjectProc = HostBool (*)(ContentObjectHandle image, void* clientData);
using XObjectReferenceProc = HostBool (*)(const char* name, const FixedRect* box, void* clientData);
using StateProc = HostBool (*)(void* clientData);
using XObjectMatrixProc = HostBool (*)(const FixedMatrix* matrix, void* clientData);

struct ContentCallbacks {
  std::uint32_t size;  // sizeof(ContentCallbacks)
  TextObjectProc text;
  PathObjectProc path;
  ImageObjectProc image;
  XObjectReferenceProc xobjectReference;  // after xobjectMatrix, for every XObject drawn
  StateProc pushState;
  StateProc popState;
  HostProc unused1;
  HostProc unused2;
  XObjectMatrixProc xobjectMatrix;  // the current matrix where the XObject is drawn
};

// The graphics state of a content object. Colour components are 0..1; the spaces are the atoms of
// "DeviceGray", "DeviceRGB", "CalRGB", "DeviceCMYK" (an ICC-based space answers the device space of
// its component count) or of the space's family name.
struct GraphicsState {
  FixedMatrix ctm;
  Fixed fillColor[4];
  Fixed strokeColor[4];
  Atom fillSpace;
  Atom strokeSpace;
  std::int32_t lineCap;  // nonzero when stroke ends reach past the end points
  Fixed lineWidth;       // user space units
};

// The text state of a text object. Spacings are unscaled text space units; the text matrix is the
// one at the first glyph's origin, with the text rise already applied.
struct TextState {
  FontHandle font;
  Fixed charSpacing;
  Fixed wordSpacing;
  Fixed horizontalScale;  // 1.0 = 100 percent
  Fixed leading;
  Fixed rise;
  Fixed fontSize;
  std::int32_t renderMode;  // 0 to 7
  FixedMatrix textMatrix;
};

// One string of a text object: its bytes and the pen move before it, in em (text space divided by
// the font size); the first string's delta is 0.
using TextStringProc = HostBool (*)(FontHandle font, const std::uint8_t* bytes, std::int32_t count,
                                    Fixed delta, void* clientData);

// Path segments in user space (before the current matrix); null slots are skipped.
struct PathSegmentCallbacks {
  std::uint32_t size;  // sizeof(PathSegmentCallbacks)
  HostBool (*moveTo)(const FixedPoint* p, void* clientData);
  HostBool (*lineTo)(const FixedPoint* p, void* clientData);
  HostBool (*curveTo)(const FixedPoint* p1, const FixedPoint* p2, const FixedPoint* p3,
                      void* clientData);
  HostBool (*curveFromCurrent)(const FixedPoint* p2, const FixedPoint* p3, void* clientData);  // v
  HostBool (*curveToEnd)(const FixedPoint* p1, const FixedPoint* p3, void* clientData);        // y
  HostBool (*rect)(const FixedPoint* origin, const FixedPoint* size, void* clientData);
  HostBool (*closePath)(void* clientData);
};

// Paint flags of a path object.
constexpr std::int32_t kPaintStroke = 0x02;
constexpr std::int32_t kPaintFill = 0x04;
constexpr std::int32_t kPaintFillEvenOdd = 0x08;
constexpr std::int32_t kPaintClip = 0x10;
constexpr std::int32_t kPaintClipEvenOdd = 0x20;

// Called once per font a document's pages use; false stops.
using DocumentFontProc = HostBool (*)(FontHandle font, void* clientData);

namespace pdmodel {
// Documents. Open takes one reference on the document (the same document when the file is open
// already); close gives one up, and the last one closes it. Opening, the repair of a damaged file
// and its page tree included, is held to the engine's memory budget and to the host's render budget
// of time, and ends once the host is told to stop: beyond the budget the open raises
// kErrDocBeyondBudget, past the time kErrReadingTooLong, on a stop kErrReadingStopped, and keeps
// nothing of the document.
using OpenDocument =
    HostEntry<TableId::PDModel, 66, DocHandle(PathHandle path, FileSystemHandle fileSystem)>;
using CloseDocument = HostEntry<TableId::PDModel, 71, void(DocHandle doc)>;
// Sets the given flags (kDocModified); a save clears kDocModified.
using SetDocumentFlags = HostEntry<TableId::PDModel, 75, void(DocHandle doc, std::int32_t flags)>;
using CosDocument = HostEntry<TableId::PDModel, 78, CosDocHandle(DocHandle doc)>;
// The path the document was opened from, owned by the host.
using DocumentFile = HostEntry<TableId::PDModel, 79, PathHandle(DocHandle doc)>;
using PageCount = HostEntry<TableId::PDModel, 83, std::int32_t(DocHandle doc)>;
// The fonts used on pages first to last (0-based, kept within the document): those of each page's
// resources and of the forms drawn there, nested forms included, each font dictionary once, in page
// order. Every font is handed out before the first call; false from the procedure stops; a raise in
// it leaves the enumeration with its code. Finding the fonts is bounded as a page's reading is: it
// raises kErrReadingStopped once the host is told to stop, kErrReadingTooLong past the render
// budget and kErrNoMemory past the document's memory budget, before the first call.
using EnumFontsOfPages =
    HostEntry<TableId::PDModel, 95,
              void(DocHandle doc, std::int32_t firstPage, std::int32_t lastPage,
                   DocumentFontProc proc, void* clientData)>;
// The raw bytes of an entry of the document information, at most size - 1 of them and terminated;
// 0 when the entry is absent or not a string.
using InfoText =
    HostEntry<TableId::PDModel, 104,
              std::int32_t(DocHandle doc, const char* key, char* buffer, std::int32_t size)>;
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

// Draws the page's contents through the matrix (page space to device pixels) into the bitmap
// selected in the device context, limited to the update area in page space (null: the whole
// bitmap), which is painted white first. The window, reserved, flags and cancel arguments are 0.
using DrawPageContents =
    HostEntry<TableId::PDModel, 151,
              void(PageHandle page, void* window, DeviceContext dc, void* reserved,
                   const FixedMatrix* matrix, const FixedRect* updateArea, std::int32_t flags,
                   void* cancel)>;

// Text. A PDF text string (PDFDocEncoding or UTF-16BE with its mark) in the platform's ANSI code
// page, with the platform's best fit or '?' for characters outside it. Writes at most size - 1
// bytes, never part of a character, terminates them and answers their count.
using PdfTextToPlatform =
    HostEntry<TableId::PDModel, 303,
              std::int32_t(const char* text, std::int32_t length, char* out, std::int32_t size)>;

// Fonts. A font handle is the same for as long as its document is open and is one per font
// dictionary; numbers asked as integers are rounded.
// The base font name with any subset prefix, at most size - 1 bytes and terminated; Type3 fonts
// answer /Name or "". Answers the length.
using FontName = HostEntry<TableId::PDModel, 118,
                           std::int32_t(FontHandle font, char* buffer, std::int32_t size)>;
using FontSubtype = HostEntry<TableId::PDModel, 119, Atom(FontHandle font)>;
// 1 for a non-symbolic Latin font; 0 for a symbolic one and for Type3 and Type0 fonts.
using FontCharSetKind = HostEntry<TableId::PDModel, 120, std::int16_t(FontHandle font)>;
// The font's encoding index: a named encoding, kEncodingOwn for an /Encoding dictionary or for an
// embedded program without /Encoding whose built-in encoding names glyphs, else kEncodingNone.
using FontEncodingIndex = HostEntry<TableId::PDModel, 121, std::int32_t(FontHandle font)>;
// For a font with its own encoding: 256 glyph names by code, null where the encoding names none
// (the Differences; for an embedded program without /Encoding its built-in encoding); released with
// PDModel 123.
using FontOwnEncoding = HostEntry<TableId::PDModel, 122, const char* const*(FontHandle font)>;
using ReleaseFontOwnEncoding =
    HostEntry<TableId::PDModel, 123, void(FontHandle font, const char* const* names)>;
// Size must be sizeof(FontMetrics). Standard 14 fonts without a descriptor answer their AFM
// metrics.
using FontMetricsOf = HostEntry<TableId::PDModel, 124,
                                void(FontHandle font, FontMetrics* metrics, std::int32_t size)>;
// A Type3 font's FontBBox in glyph space, normalised.
using FontBox = HostEntry<TableId::PDModel, 125, void(FontHandle font, FixedRect* box)>;
// 256 widths by code in glyph units; codes outside FirstChar..LastChar get MissingWidth. Standard
// 14 fonts without /Widths answer their AFM widths through the font's encoding.
using FontWidths = HostEntry<TableId::PDModel, 126, void(FontHandle font, std::int16_t* widths)>;
using Type3FontMatrix =
    HostEntry<TableId::PDModel, 133, void(FontHandle font, FixedMatrix* matrix)>;
using FontDictionary = HostEntry<TableId::PDModel, 135, CosValue(FontHandle font)>;
// The CIDFont of a Type0 font; null for other fonts.
using DescendantFont = HostEntry<TableId::PDModel, 299, FontHandle(FontHandle font)>;
// The predefined CMap name of a Type0 font (also an embedded CMap's /CMapName); null when none. The
// text lives as long as the document.
using Type0EncodingName = HostEntry<TableId::PDModel, 300, const char*(FontHandle font)>;
// The text of a string shown with the font as big-endian UTF-16: for each character code every unit
// of its mapping in order (a ligature's letters), or the one unit 0 for a code without a mapping;
// from /ToUnicode or, for a Type0 font with a predefined CMap, through its ordering's CID to
// Unicode table (also for codes /ToUnicode lacks). A null output answers the bytes needed; 0 means
// no code of the string has a mapping.
using FontToUnicode =
    HostEntry<TableId::PDModel, 309,
              std::int32_t(FontHandle font, const std::uint8_t* bytes, std::int32_t count,
                           std::uint8_t* out, std::int32_t size)>;

// Resources. The enumerations include inherited page resources, hand out every resource before the
// first call and may be re-entered from a procedure; a raise in a procedure leaves them with its
// code. They are held to the bounds of a page's reading, as the content enumerations are.
using EnumPageResources =
    HostEntry<TableId::PDModel, 163,
              void(PageHandle page, const ResourceCallbacks* callbacks, void* clientData)>;
using XObjectSubtype = HostEntry<TableId::PDModel, 175, Atom(XObjectHandle xobject)>;
// /Matrix of a form; the identity when absent.
using FormMatrix =
    HostEntry<TableId::PDModel, 184, void(XObjectHandle xobject, FixedMatrix* matrix)>;
using EnumFormResources =
    HostEntry<TableId::PDModel, 186,
              void(XObjectHandle xobject, const ResourceCallbacks* callbacks, void* clientData)>;

// Content. Objects come in painting order, q and Q as the push and pop procedures, every XObject
// drawn as the matrix procedure then the reference procedure (never descended into: a form is read
// with EnumFormContent). The whole content is read before the first procedure runs; content after a
// break in the stream is lost, what came before it is handed out. A raise in a procedure leaves the
// enumeration with its code. Content that decompresses beyond 256 MiB is not read: the enumeration
// raises kErrContentTooLarge before any procedure runs. Once the host is told to stop, the
// enumeration raises kErrReadingStopped before its next object (so does a resource enumeration).
// A page's reading is held to the engine's memory budget (kErrNoMemory) and to the host's render
// budget of time (kErrReadingTooLong); forms and resources read within it share its deadline.
using EnumPageContent =
    HostEntry<TableId::PDModel, 164,
              void(PageHandle page, const ContentCallbacks* callbacks, void* clientData)>;
// A form's content in the form's own space: the current matrix starts as the identity, without the
// form's /Matrix. The XObjects the form draws are not reported.
using EnumFormContent =
    HostEntry<TableId::PDModel, 187,
              void(XObjectHandle xobject, const ContentCallbacks* callbacks, void* clientData)>;
// Text: the glyphs' font boxes; image: the unit square; path: its points; through the current
// matrix.
using ObjectBounds =
    HostEntry<TableId::PDModel, 165, void(ContentObjectHandle object, FixedRect* box)>;
// Size must be sizeof(GraphicsState).
using ObjectGraphicsState =
    HostEntry<TableId::PDModel, 167,
              void(ContentObjectHandle object, GraphicsState* state, std::int32_t size)>;
// The strings of a text object in order; false from the procedure stops.
using EnumTextStrings =
    HostEntry<TableId::PDModel, 168,
              void(ContentObjectHandle text, TextStringProc proc, void* clientData)>;
// Size must be sizeof(TextState).
using TextStateOf = HostEntry<TableId::PDModel, 169,
                              void(ContentObjectHandle text, TextState* state, std::int32_t size)>;
// A rectangle (re) arrives through the rect slot alone.
using EnumPathSegments = HostEntry<TableId::PDModel, 170,
                                   void(ContentObjectHandle path,
                                        const PathSegmentCallbacks* callbacks, void* clientData)>;
using PathPaintFlags = HostEntry<TableId::PDModel, 171, std::int32_t(ContentObjectHandle path)>;
}  // namespace pdmodel
