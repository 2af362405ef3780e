// PDModel content entries: page and form content enumerations and the entries that read the objects
// they hand out. Everything is collected first and the procedures are called afterwards, so a
// procedure never runs inside the engine and may enumerate again or raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/host/ContentObjects.h"
#include "platform/host/EngineCall.h"
#include "platform/host/HostResources.h"
#include "platform/host/ReadingBound.h"

namespace {

// An enumeration running now: its objects' handles are base + index, never reused.
struct LiveEnumeration {
  std::uintptr_t base;
  const CollectedContent* content;
  HostDocument* doc;
};

// A stack of the enumerations now running. A procedure may enumerate again, which pushes a new
// entry on top. Each entry is popped by the LiveContent that pushed it, so the entries only stay
// in order while LiveContent lifetimes nest.
std::vector<LiveEnumeration>& LiveEnumerations() {
  static std::vector<LiveEnumeration> live;
  return live;
}

class LiveContent {
 public:
  // The base takes the running counter and the counter moves past this enumeration's objects, so
  // the handle ranges of different enumerations never overlap, even after one has ended. For
  // example, a first enumeration of 3 objects gets handles 1 to 3 and the next starts at 4.
  // Starting the counter at 1 leaves handle 0 unused.
  LiveContent(const CollectedContent& content, HostDocument& doc) : base_(next_) {
    next_ += content.objects.size();
    LiveEnumerations().push_back(LiveEnumeration{base_, &content, &doc});
  }
  // Removes the last entry, which is this object's own only because an enumeration started later
  // has already ended.
  ~LiveContent() { LiveEnumerations().pop_back(); }
  LiveContent(const LiveContent&) = delete;
  LiveContent& operator=(const LiveContent&) = delete;

  ContentObjectHandle HandleOf(std::uint32_t index) const {
    // The handle is a counter value cast to the handle type and is never dereferenced; FindObject
    // maps it back to an object.
    return reinterpret_cast<ContentObjectHandle>(base_ + index);
  }

 private:
  static inline std::uintptr_t next_ = 1;
  std::uintptr_t base_;
};

// Refers into the collected content and the document, so it is valid only while the enumeration
// that owns them runs.
struct FoundObject {
  const HostContentObject& object;
  const CollectedContent& content;
  HostDocument& doc;
};

// Raises kErrBadArgument for a handle of no running enumeration.
FoundObject FindObject(ContentObjectHandle handle) {
  // Looks through every running enumeration. The check value >= base comes first so the unsigned
  // subtraction cannot wrap. For example, with base 4 and 3 objects, handle 6 finds index 2, while
  // handle 7 matches nothing.
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  for (const LiveEnumeration& live : LiveEnumerations()) {
    if (value >= live.base && value - live.base < live.content->objects.size())
      return {live.content->objects[value - live.base], *live.content, *live.doc};
  }
  Host::Raise(kErrBadArgument);
}

// The same, also for an object of another kind.
FoundObject FindObject(ContentObjectHandle handle, ContentKind kind) {
  const FoundObject found = FindObject(handle);
  // A handle of a running enumeration but of the wrong kind raises the same error as an unknown
  // handle.
  if (found.object.kind != kind) Host::Raise(kErrBadArgument);
  return found;
}

// A null procedure counts as "go on". The result is false only when a procedure returns false, and
// that ends the whole enumeration.
bool DeliverObject(std::uint32_t index, const LiveContent& live, const CollectedContent& content,
                   const ContentCallbacks& callbacks, void* clientData) {
  const ContentObjectHandle handle = live.HandleOf(index);
  switch (content.objects[index].kind) {
    case ContentKind::Text: return callbacks.text == nullptr || callbacks.text(handle, clientData);
    case ContentKind::Path: return callbacks.path == nullptr || callbacks.path(handle, clientData);
    case ContentKind::Image:
      return callbacks.image == nullptr || callbacks.image(handle, clientData);
  }
  return true;
}

// Push and Pop answer directly, while a Reference falls through to its entry in the references.
// The matrix procedure runs first, and a false from it stops the enumeration before the reference
// procedure is called.
bool DeliverEvent(const ContentEvent& event, const CollectedContent& content,
                  const ContentCallbacks& callbacks, void* clientData) {
  switch (event.kind) {
    case ContentEvent::Push:
      return callbacks.pushState == nullptr || callbacks.pushState(clientData);
    case ContentEvent::Pop: return callbacks.popState == nullptr || callbacks.popState(clientData);
    case ContentEvent::Reference: break;
  }
  const ContentReference& reference = content.references[event.index];
  if (callbacks.xobjectMatrix != nullptr && !callbacks.xobjectMatrix(&reference.matrix, clientData))
    return false;
  return callbacks.xobjectReference == nullptr ||
         callbacks.xobjectReference(reference.name.c_str(), &reference.box, clientData);
}

void DeliverContent(HostDocument& doc, const CollectedContent& content, bool references,
                    const ContentCallbacks* callbacks, void* clientData) {
  LiveContent live(content, doc);
  std::uint32_t next = 0;  // the next object to deliver
  // Delivers the objects below end and advances the shared next, so each object is delivered once.
  // For an event with objectsBefore 2, objects 0 and 1 go out before it.
  const auto objectsUpTo = [&](std::size_t end) {
    for (; next < end; ++next) {
      // Checked before each procedure call, so a stop or a passed deadline takes effect between
      // calls.
      RaiseIfReadingEnds();
      if (!DeliverObject(next, live, content, *callbacks, clientData)) return false;
    }
    return true;
  };
  for (const ContentEvent& event : content.events) {
    if (!objectsUpTo(event.objectsBefore)) return;
    // Without references (form content) the reference events are skipped, but the objects before
    // them have already been delivered.
    if (event.kind == ContentEvent::Reference && !references) continue;
    RaiseIfReadingEnds();
    if (!DeliverEvent(event, content, *callbacks, clientData)) return;
  }
  // Delivers the objects that come after the last event.
  objectsUpTo(content.objects.size());
}

// A form's content reports no XObjects: it is read under the reference that drew it. The reading's
// bounds hold while the content is read and the procedures run.
void EnumContent(HostDocument& doc, pdf_obj* resources, pdf_obj* contents, bool references,
                 const ContentCallbacks* callbacks, void* clientData) {
  // The size must match this host's struct exactly; anything else is refused before any reading
  // starts.
  if (callbacks == nullptr || callbacks->size != sizeof(ContentCallbacks))
    Host::Raise(kErrBadArgument);
  // The bound spans both the collection and the delivery, and it is checked after each of them.
  const ReadingBound bound(doc);
  const CollectedContent content =
      CollectContent(doc.Context(), doc.Pdf(), resources, contents, doc.EngineFonts());
  bound.RaiseIfPassed();
  DeliverContent(doc, content, references, callbacks, clientData);
  bound.RaiseIfPassed();
}

void EnumPageContentEntry(PageHandle page, const ContentCallbacks* callbacks, void* clientData) {
  auto [doc, found] = Host::Current().Documents().FindPage(page);
  // clang 14 lambdas cannot capture a structured binding
  HostDocument& document = *doc;
  pdf_obj* const pageDict = found->dict;
  fz_context* ctx = document.Context();
  pdf_obj* resources = nullptr;
  pdf_obj* contents = nullptr;
  // Engine errors during these lookups are turned into kErrMissingObject. Resources may be
  // inherited from an ancestor in the page tree, and they are resolved to a dictionary.
  EngineCall(ctx, kErrMissingObject, [&] {
    resources =
        pdf_resolve_indirect(ctx, pdf_dict_get_inheritable(ctx, pageDict, PDF_NAME(Resources)));
    contents = pdf_dict_get(ctx, pageDict, PDF_NAME(Contents));
  });
  ReadPageBounded(document, *found,
                  [&] { EnumContent(document, resources, contents, true, callbacks, clientData); });
}

void EnumFormContentEntry(XObjectHandle xobject, const ContentCallbacks* callbacks,
                          void* clientData) {
  const ResourceTarget target = FindXObject(xobject);
  // Only form XObjects have content to enumerate; an XObject of any other subtype raises.
  if (DictName(target.object, "Subtype") != "Form") Host::Raise(kErrBadArgument);
  // The engine reads a stream through its object number, which the resolved dictionary does not
  // carry.
  fz_context* ctx = target.doc->Context();
  pdf_obj* stream = nullptr;
  EngineCall(ctx, kErrMissingObject, [&] {
    // A new indirect reference, generation 0, to the object number that holds the resolved
    // dictionary.
    stream = pdf_new_indirect(ctx, target.doc->Pdf(), pdf_obj_parent_num(ctx, target.object), 0);
  });
  // Drops the new reference once EnumContent returns.
  std::unique_ptr<pdf_obj, std::function<void(pdf_obj*)>> kept(
      stream, [ctx](pdf_obj* o) { pdf_drop_obj(ctx, o); });
  EnumContent(*target.doc, DictValue(target.object, "Resources"), stream, false, callbacks,
              clientData);
}

void ObjectBoundsEntry(ContentObjectHandle object, FixedRect* box) {
  if (box == nullptr) Host::Raise(kErrBadArgument);
  *box = FindObject(object).object.bounds;
}

void ObjectGraphicsStateEntry(ContentObjectHandle object, GraphicsState* state, std::int32_t size) {
  if (state == nullptr || size != static_cast<std::int32_t>(sizeof(GraphicsState)))
    Host::Raise(kErrBadArgument);
  const FoundObject found = FindObject(object);
  // States are shared by index, so objects with the same graphics state point to one entry.
  const CollectedGraphics& g = found.content.graphics[found.object.graphics];
  // The collected colour-space names are answered as atoms from the host's table.
  AtomTable& atoms = Host::Current().Atoms();
  *state = GraphicsState{
      g.ctm,     {},         {}, atoms.FromString(g.fillSpace), atoms.FromString(g.strokeSpace),
      g.lineCap, g.lineWidth};
  for (int i = 0; i < 4; ++i) {
    state->fillColor[i] = g.fillColor[i];
    state->strokeColor[i] = g.strokeColor[i];
  }
}

const CollectedText& TextOf(const FoundObject& found) {
  return found.content.texts[found.object.text];
}

void EnumTextStringsEntry(ContentObjectHandle text, TextStringProc proc, void* clientData) {
  if (proc == nullptr) Host::Raise(kErrBadArgument);
  const FoundObject found = FindObject(text, ContentKind::Text);
  // The font is handed out once per call and is passed with every string.
  const FontHandle font = HandOutFont(found.doc, TextOf(found).fontDict);
  for (std::uint32_t i = 0; i < found.object.count; ++i) {
    // A text object's strings are contiguous in the shared strings, from first through first +
    // count - 1, and their bytes lie at their offsets in the shared bytes.
    const TextString& string = found.content.strings[found.object.first + i];
    // A false from the procedure ends the enumeration early.
    if (!proc(font, found.content.bytes.data() + string.offset,
              static_cast<std::int32_t>(string.length), string.delta, clientData)) {
      return;
    }
  }
}

void TextStateOfEntry(ContentObjectHandle text, TextState* state, std::int32_t size) {
  if (state == nullptr || size != static_cast<std::int32_t>(sizeof(TextState)))
    Host::Raise(kErrBadArgument);
  const FoundObject found = FindObject(text, ContentKind::Text);
  const CollectedText& t = TextOf(found);
  *state = TextState{HandOutFont(found.doc, t.fontDict),
                     t.charSpacing,
                     t.wordSpacing,
                     t.horizontalScale,
                     t.leading,
                     t.rise,
                     t.fontSize,
                     t.renderMode,
                     FixedMatrix{t.a, t.b, t.c, t.d, found.object.textH, found.object.textV}};
}

// How many points are used depends on the op: Curve uses three, CurveFromCurrent, CurveToEnd and
// Rect use two (origin and size for Rect), Move and Line use one, and Close uses none.
bool DeliverSegment(const PathSegment& s, const PathSegmentCallbacks& c, void* clientData) {
  const FixedPoint* p = s.points;
  switch (s.op) {
    case PathSegment::Move: return c.moveTo == nullptr || c.moveTo(&p[0], clientData);
    case PathSegment::Line: return c.lineTo == nullptr || c.lineTo(&p[0], clientData);
    case PathSegment::Curve:
      return c.curveTo == nullptr || c.curveTo(&p[0], &p[1], &p[2], clientData);
    case PathSegment::CurveFromCurrent:
      return c.curveFromCurrent == nullptr || c.curveFromCurrent(&p[0], &p[1], clientData);
    case PathSegment::CurveToEnd:
      return c.curveToEnd == nullptr || c.curveToEnd(&p[0], &p[1], clientData);
    case PathSegment::Rect: return c.rect == nullptr || c.rect(&p[0], &p[1], clientData);
    case PathSegment::Close: return c.closePath == nullptr || c.closePath(clientData);
  }
  return true;
}

void EnumPathSegmentsEntry(ContentObjectHandle path, const PathSegmentCallbacks* callbacks,
                           void* clientData) {
  if (callbacks == nullptr || callbacks->size != sizeof(PathSegmentCallbacks))
    Host::Raise(kErrBadArgument);
  const FoundObject found = FindObject(path, ContentKind::Path);
  // A path's segments are contiguous in the shared segments, starting at first.
  for (std::uint32_t i = 0; i < found.object.count; ++i) {
    if (!DeliverSegment(found.content.segments[found.object.first + i], *callbacks, clientData))
      return;
  }
}

std::int32_t PathPaintFlagsEntry(ContentObjectHandle path) {
  // Answers the paint flags recorded at collection; a handle that is not a path raises.
  return FindObject(path, ContentKind::Path).object.paint;
}

}  // namespace

// Registers each entry in the table under its PDModel selector; these are the only functions
// outside the anonymous namespace.
void ServeContentEntries(ServedTable& table) {
  table.Serve<pdmodel::EnumPageContent>(&EnumPageContentEntry);
  table.Serve<pdmodel::ObjectBounds>(&ObjectBoundsEntry);
  table.Serve<pdmodel::ObjectGraphicsState>(&ObjectGraphicsStateEntry);
  table.Serve<pdmodel::EnumTextStrings>(&EnumTextStringsEntry);
  table.Serve<pdmodel::TextStateOf>(&TextStateOfEntry);
  table.Serve<pdmodel::EnumPathSegments>(&EnumPathSegmentsEntry);
  table.Serve<pdmodel::PathPaintFlags>(&PathPaintFlagsEntry);
  table.Serve<pdmodel::EnumFormContent>(&EnumFormContentEntry);
}
