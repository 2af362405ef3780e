// PDModel resource entries: the fonts and XObjects of pages and forms, and XObject facts.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/host/EngineCall.h"
#include "platform/host/FixedMath.h"
#include "platform/host/HostResources.h"
#include "platform/host/ReadingBound.h"

namespace {

// One font or XObject entry: its resolved object and the name it is keyed under.
struct Resource {
  bool font;
  pdf_obj* object;  // resolved
  std::string name;
};

// The fonts (dictionaries) and XObjects (streams) of a resource dictionary, in dictionary order.
std::vector<Resource> ListResources(fz_context* ctx, pdf_obj* resources) {
  std::vector<Resource> list;
  // The Font category is read first and the XObject category second, so every font precedes every
  // XObject in the list.
  for (bool font : {true, false}) {
    pdf_obj* category =
        resources == nullptr ? nullptr : DictValue(resources, font ? "Font" : "XObject");
    // A missing resource dictionary, or a category that is not a dictionary, adds nothing.
    if (KindOf(category) != PdfKind::Dict) continue;
    int count = 0;
    EngineCall(ctx, kErrMissingObject, [&] { count = pdf_dict_len(ctx, category); });
    // The count is read in one engine call and the entries in another; slots whose key stays null
    // are skipped below.
    std::vector<std::pair<pdf_obj*, pdf_obj*>> raw(static_cast<std::size_t>(count));
    EngineCall(ctx, kErrMissingObject, [&] {
      for (int i = 0; i < count; ++i) {
        pdf_obj* key = pdf_dict_get_key(ctx, category, i);
        pdf_obj* value = pdf_dict_get_val(ctx, category, i);
        bool wanted =
            pdf_is_name(ctx, key) && (font ? pdf_is_dict(ctx, value) : pdf_is_stream(ctx, value));
        // A key kept null marks an entry whose key is not a name, or whose value is not a
        // dictionary (for a font) or not a stream (for an XObject).
        raw[i] = {wanted ? key : nullptr, pdf_resolve_indirect(ctx, value)};
      }
    });
    for (const auto& [key, value] : raw) {
      if (key != nullptr) list.push_back(Resource{font, value, pdf_to_name(ctx, key)});
    }
  }
  return list;
}

// Hands out every resource first, then calls the procedures, so no engine call is running when
// they do (they may enumerate again, or raise).
void EnumResources(HostDocument& doc, pdf_obj* resources, const ResourceCallbacks* callbacks,
                   void* clientData) {
  // The size field must equal this build's ResourceCallbacks exactly; otherwise kErrBadArgument is
  // raised.
  if (callbacks == nullptr || callbacks->size != sizeof(ResourceCallbacks))
    Host::Raise(kErrBadArgument);
  std::vector<Resource> list = ListResources(doc.Context(), resources);
  std::vector<void*> handles;
  // If handing out raises, no procedure has been called yet.
  for (const Resource& resource : list) {
    handles.push_back(resource.font ? static_cast<void*>(HandOutFont(doc, resource.object))
                                    : static_cast<void*>(HandOutXObject(doc, resource.object)));
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Checked before each procedure, so a stop or an overdue reading ends the enumeration between
    // entries.
    RaiseIfReadingEnds();
    const char* name = list[i].name.c_str();
    // A category whose procedure is null is passed over silently.
    if (list[i].font && callbacks->font != nullptr) {
      // A false return ends the whole enumeration, including any XObjects still to come.
      if (!callbacks->font(static_cast<FontHandle>(handles[i]), name, clientData)) return;
    } else if (!list[i].font && callbacks->xobject != nullptr) {
      if (!callbacks->xobject(static_cast<XObjectHandle>(handles[i]), name, clientData)) return;
    }
  }
}

// Resources may be inherited from an ancestor in the page tree; null when no node up the chain has
// it.
pdf_obj* PageResources(fz_context* ctx, pdf_obj* pageDict) {
  pdf_obj* resources = nullptr;
  EngineCall(ctx, kErrMissingObject, [&] {
    resources =
        pdf_resolve_indirect(ctx, pdf_dict_get_inheritable(ctx, pageDict, PDF_NAME(Resources)));
  });
  return resources;
}

// The procedures load fonts, which the page's reading bounds as it bounds its content.
void EnumPageResourcesEntry(PageHandle page, const ResourceCallbacks* callbacks, void* clientData) {
  auto [doc, found] = Host::Current().Documents().FindPage(page);
  HostDocument* const document = doc;  // clang 14 lambdas cannot capture a structured binding
  pdf_obj* const pageDict = found->dict;
  ReadPageBounded(*document, *found, [&] {
    EnumResources(*document, PageResources(document->Context(), pageDict), callbacks, clientData);
  });
}

// The fonts of a document's pages in the order first met, each once: a document may hold
// thousands.
struct FontList {
  // order keeps the first-met sequence for the procedure; listed drops a handle met before.
  std::vector<FontHandle> order;
  std::set<FontHandle> listed;
};

// Adds the fonts of the resources and of the forms they hold, each form visited once (so a form
// that draws itself ends), without recursion.
void CollectFonts(HostDocument& doc, pdf_obj* resources, std::set<pdf_obj*>& forms,
                  FontList& fonts) {
  std::vector<pdf_obj*> pending{resources};
  while (!pending.empty()) {
    pdf_obj* next = pending.back();
    pending.pop_back();
    for (const Resource& resource : ListResources(doc.Context(), next)) {
      RaiseIfReadingEnds();
      if (resource.font) {
        const FontHandle font = HandOutFont(doc, resource.object);
        if (fonts.listed.insert(font).second) fonts.order.push_back(font);
      } else if (DictName(resource.object, "Subtype") == "Form" &&
                 forms.insert(resource.object).second) {
        // A form without Resources pushes null, which lists nothing on its turn.
        pending.push_back(DictValue(resource.object, "Resources"));
      }
    }
  }
}

void EnumFontsOfPagesEntry(DocHandle docHandle, std::int32_t firstPage, std::int32_t lastPage,
                           DocumentFontProc proc, void* clientData) {
  if (proc == nullptr) Host::Raise(kErrBadArgument);
  HostDocument& doc = Host::Current().Documents().Find(docHandle);
  std::set<pdf_obj*> forms;
  FontList fonts;
  // For example, firstPage -3 and lastPage 99 on a 10-page document walk pages 0 to 9; lastPage
  // below firstPage, or an empty document, walks none.
  const std::int32_t last = std::min(lastPage, doc.PageCount() - 1);
  // If collection raises, ListFontsBounded rethrows, and the procedure is never called.
  ListFontsBounded(doc, [&] {
    for (std::int32_t index = std::max(firstPage, 0); index <= last; ++index) {
      RaiseIfReadingEnds();
      CollectFonts(doc, PageResources(doc.Context(), doc.PageObject(index)), forms, fonts);
    }
  });
  // The procedure runs only after the bounded collection, outside any reading; a false return
  // stops it.
  for (FontHandle font : fonts.order) {
    if (!proc(font, clientData)) return;
  }
}

void EnumFormResourcesEntry(XObjectHandle xobject, const ResourceCallbacks* callbacks,
                            void* clientData) {
  const ResourceTarget target = FindXObject(xobject);
  // A reading of its own from now; when nested within a page's reading, it runs on that reading's
  // time.
  const ReadingBound bound(*target.doc);
  EnumResources(*target.doc, DictValue(target.object, "Resources"), callbacks, clientData);
  // Reached whenever EnumResources returns, including when a procedure stopped it early.
  bound.RaiseIfPassed();
}

Atom XObjectSubtypeEntry(XObjectHandle xobject) {
  return Host::Current().Atoms().FromString(DictName(FindXObject(xobject).object, "Subtype"));
}

void FormMatrixEntry(XObjectHandle xobject, FixedMatrix* matrix) {
  if (matrix == nullptr) Host::Raise(kErrBadArgument);
  std::vector<double> m = DictNumbers(FindXObject(xobject).object, "Matrix");
  // A missing Matrix, or one with fewer than six numbers, falls back to the identity; numbers past
  // the sixth are ignored.
  if (m.size() < 6) m = {1, 0, 0, 1, 0, 0};
  *matrix = FixedMatrix{FixedFromDouble(m[0]), FixedFromDouble(m[1]), FixedFromDouble(m[2]),
                        FixedFromDouble(m[3]), FixedFromDouble(m[4]), FixedFromDouble(m[5])};
}

}  // namespace

// Registers each entry of this file under its pdmodel selector in table.
void ServeResourceEntries(ServedTable& table) {
  table.Serve<pdmodel::EnumPageResources>(&EnumPageResourcesEntry);
  table.Serve<pdmodel::XObjectSubtype>(&XObjectSubtypeEntry);
  table.Serve<pdmodel::FormMatrix>(&FormMatrixEntry);
  table.Serve<pdmodel::EnumFormResources>(&EnumFormResourcesEntry);
  table.Serve<pdmodel::EnumFontsOfPages>(&EnumFontsOfPagesEntry);
}
