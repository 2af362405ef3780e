// PDModel content entries: page and form content enumerations and the entries that read the objects
// they hand out. Everything is collected first and the procedures are called afterwards, so a
// procedure never runs inside the engine and may enumerate again or raise.
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/host/ContentObjects.h"
#include "platform/host/EngineCall.h"
#include "platform/host/HostResources.h"

namespace {

// The objects of the enumerations running now, with their documents: the handles that are valid.
std::unordered_map<const HostContentObject*, HostDocument*>& LiveObjects() {
  static std::unordered_map<const HostContentObject*, HostDocument*> objects;
  return objects;
}

class LiveContent {
 public:
  LiveContent(const CollectedContent& content, HostDocument& doc) : content_(content) {
    for (const auto& object : content_.objects) LiveObjects().emplace(object.get(), &doc);
  }
  ~LiveContent() {
    for (const auto& object : content_.objects) LiveObjects().erase(object.get());
  }
  LiveContent(const LiveContent&) = delete;
  LiveContent& operator=(const LiveContent&) = delete;

 private:
  const CollectedContent& content_;
};

ContentObjectHandle HandleOf(const HostContentObject* object) {
  return reinterpret_cast<ContentObjectHandle>(const_cast<HostContentObject*>(object));
}

// Raises kErrBadArgument for a handle of no running enumeration or of another kind.
std::pair<const HostContentObject*, HostDocument*> FindObject(ContentObjectHandle handle) {
  auto found = LiveObjects().find(reinterpret_cast<const HostContentObject*>(handle));
  if (found == LiveObjects().end()) Host::Raise(kErrBadArgument);
  return {found->first, found->second};
}

const HostContentObject& FindObject(ContentObjectHandle handle, ContentKind kind) {
  const HostContentObject* object = FindObject(handle).first;
  if (object->kind != kind) Host::Raise(kErrBadArgument);
  return *object;
}

bool Deliver(const ContentEvent& event, const ContentCallbacks& callbacks, void* clientData) {
  switch (event.kind) {
    case ContentEvent::Push:
      return callbacks.pushState == nullptr || callbacks.pushState(clientData);
    case ContentEvent::Pop: return callbacks.popState == nullptr || callbacks.popState(clientData);
    case ContentEvent::Reference:
      if (callbacks.xobjectMatrix != nullptr && !callbacks.xobjectMatrix(&event.matrix, clientData))
        return false;
      return callbacks.xobjectReference == nullptr ||
             callbacks.xobjectReference(event.name.c_str(), &event.box, clientData);
    case ContentEvent::Object: break;
  }
  const ContentObjectHandle handle = HandleOf(event.object);
  switch (event.object->kind) {
    case ContentKind::Text: return callbacks.text == nullptr || callbacks.text(handle, clientData);
    case ContentKind::Path: return callbacks.path == nullptr || callbacks.path(handle, clientData);
    case ContentKind::Image:
      return callbacks.image == nullptr || callbacks.image(handle, clientData);
  }
  return true;
}

// A form's content reports no XObjects: it is read under the reference that drew it.
void EnumContent(HostDocument& doc, pdf_obj* resources, pdf_obj* contents, bool references,
                 const ContentCallbacks* callbacks, void* clientData) {
  if (callbacks == nullptr || callbacks->size != sizeof(ContentCallbacks))
    Host::Raise(kErrBadArgument);
  const CollectedContent content = CollectContent(doc.Context(), doc.Pdf(), resources, contents);
  LiveContent live(content, doc);
  for (const ContentEvent& event : content.events) {
    if (event.kind == ContentEvent::Reference && !references) continue;
    if (!Deliver(event, *callbacks, clientData)) return;
  }
}

void EnumPageContentEntry(PageHandle page, const ContentCallbacks* callbacks, void* clientData) {
  auto [doc, found] = Host::Current().Documents().FindPage(page);
  pdf_obj* const pageDict = found->dict;  // clang 14 lambdas cannot capture a structured binding
  fz_context* ctx = doc->Context();
  pdf_obj* resources = nullptr;
  pdf_obj* contents = nullptr;
  EngineCall(ctx, kErrMissingObject, [&] {
    resources =
        pdf_resolve_indirect(ctx, pdf_dict_get_inheritable(ctx, pageDict, PDF_NAME(Resources)));
    contents = pdf_dict_get(ctx, pageDict, PDF_NAME(Contents));
  });
  EnumContent(*doc, resources, contents, true, callbacks, clientData);
}

void EnumFormContentEntry(XObjectHandle xobject, const ContentCallbacks* callbacks,
                          void* clientData) {
  const ResourceTarget target = FindXObject(xobject);
  if (DictName(target.object, "Subtype") != "Form") Host::Raise(kErrBadArgument);
  // The engine reads a stream through its object number, which the resolved dictionary does not
  // carry.
  fz_context* ctx = target.doc->Context();
  pdf_obj* stream = nullptr;
  EngineCall(ctx, kErrMissingObject, [&] {
    stream = pdf_new_indirect(ctx, target.doc->Pdf(), pdf_obj_parent_num(ctx, target.object), 0);
  });
  std::unique_ptr<pdf_obj, std::function<void(pdf_obj*)>> kept(
      stream, [ctx](pdf_obj* o) { pdf_drop_obj(ctx, o); });
  EnumContent(*target.doc, DictValue(target.object, "Resources"), stream, false, callbacks,
              clientData);
}

void ObjectBoundsEntry(ContentObjectHandle object, FixedRect* box) {
  if (box == nullptr) Host::Raise(kErrBadArgument);
  *box = FindObject(object).first->bounds;
}

void ObjectGraphicsStateEntry(ContentObjectHandle object, GraphicsState* state, std::int32_t size) {
  if (state == nullptr || size != static_cast<std::int32_t>(sizeof(GraphicsState)))
    Host::Raise(kErrBadArgument);
  const CollectedGraphics& g = FindObject(object).first->graphics;
  AtomTable& atoms = Host::Current().Atoms();
  *state = GraphicsState{
      g.ctm,     {},         {}, atoms.FromString(g.fillSpace), atoms.FromString(g.strokeSpace),
      g.lineCap, g.lineWidth};
  for (int i = 0; i < 4; ++i) {
    state->fillColor[i] = g.fillColor[i];
    state->strokeColor[i] = g.strokeColor[i];
  }
}

FontHandle FontOf(ContentObjectHandle text) {
  const auto [object, doc] = FindObject(text);
  if (object->kind != ContentKind::Text) Host::Raise(kErrBadArgument);
  return HandOutFont(*doc, object->fontDict);
}

void EnumTextStringsEntry(ContentObjectHandle text, TextStringProc proc, void* clientData) {
  if (proc == nullptr) Host::Raise(kErrBadArgument);
  const FontHandle font = FontOf(text);
  for (const TextString& string : FindObject(text, ContentKind::Text).strings) {
    if (!proc(font, string.bytes.data(), static_cast<std::int32_t>(string.bytes.size()),
              string.delta, clientData)) {
      return;
    }
  }
}

void TextStateOfEntry(ContentObjectHandle text, TextState* state, std::int32_t size) {
  if (state == nullptr || size != static_cast<std::int32_t>(sizeof(TextState)))
    Host::Raise(kErrBadArgument);
  const FontHandle font = FontOf(text);
  *state = FindObject(text, ContentKind::Text).text;
  state->font = font;
}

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
  for (const PathSegment& segment : FindObject(path, ContentKind::Path).segments) {
    if (!DeliverSegment(segment, *callbacks, clientData)) return;
  }
}

std::int32_t PathPaintFlagsEntry(ContentObjectHandle path) {
  return FindObject(path, ContentKind::Path).paint;
}

}  // namespace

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
