/*
 * Lists a document's pages by walking its page tree depth first, using an explicit stack rather
 * than recursion. ReadTreeObject resolves each entry: the root through PagesRoot, and each kid
 * through Kid. List's take step then decides whether the entry becomes a node to descend, a page
 * to keep, or a repeat to drop. Every object handled is a kept reference. A node's reference is
 * dropped once its kids are used up, and a page's reference is dropped when Clear runs.
 */
#include "platform/host/PageTree.h"

#include <limits>
#include <unordered_set>

#include "platform/host/EngineCall.h"
#include "platform/host/ReadingBound.h"

namespace {

// A dictionary of the tree: its object (kept), its object number (0 when direct) and, for a node,
// the number of its kids.
struct TreeObject {
  // A kept reference that the receiver must either drop or store; null means the entry was not a
  // dictionary or the engine call failed before the keep.
  pdf_obj* obj = nullptr;
  int num = 0;
  bool node = false;
  int kids = 0;
};

// Resolves an entry of the tree; obj stays null when it is not a dictionary.
TreeObject ReadTreeObject(fz_context* ctx, pdf_obj* (*find)(fz_context*, pdf_obj*, int),
                          pdf_obj* from, int index) {
  TreeObject found;
  EngineCall(ctx, kErrMissingObject, [&] {
    pdf_obj* ref = find(ctx, from, index);
    pdf_obj* obj = pdf_resolve_indirect(ctx, ref);
    if (!pdf_is_dict(ctx, obj)) return;
    pdf_obj* kids = pdf_dict_get(ctx, obj, PDF_NAME(Kids));
    // A direct object gets 0, which List never records as seen, so direct dictionaries are not
    // deduplicated.
    found.num = pdf_is_indirect(ctx, ref) ? pdf_to_num(ctx, ref) : 0;
    pdf_obj* type = pdf_dict_get(ctx, obj, PDF_NAME(Type));
    // A typeless dictionary with a /Kids array is descended as a node; one typed /Page is a page
    // even when it carries kids.
    found.node = pdf_name_eq(ctx, type, PDF_NAME(Pages)) ||
                 (pdf_is_array(ctx, kids) && !pdf_name_eq(ctx, type, PDF_NAME(Page)));
    found.kids = found.node ? pdf_array_len(ctx, kids) : 0;
    // The keep comes after every other engine call, so a raise inside the call leaves nothing kept
    // behind.
    found.obj = pdf_keep_obj(ctx, obj);
  });
  return found;
}

// Matches Kid's signature so ReadTreeObject can take either; the index is ignored.
pdf_obj* PagesRoot(fz_context* ctx, pdf_obj* trailer, int) {
  return pdf_dict_getp(ctx, trailer, "Root/Pages");
}

pdf_obj* Kid(fz_context* ctx, pdf_obj* node, int index) {
  return pdf_array_get(ctx, pdf_dict_get(ctx, node, PDF_NAME(Kids)), index);
}

struct Visit {
  TreeObject node;
  int next = 0;
};

}  // namespace

void PageTree::List(pdf_document* doc) {
  Clear();
  std::vector<Visit> path;
  std::unordered_set<int> seen;
  const auto take = [&](TreeObject found) {
    if (found.obj == nullptr) return;
    // A repeated indirect object, node or page, is dropped at once; this cuts cycles and stops a
    // shared subtree from adding its pages twice.
    if (found.num != 0 && !seen.insert(found.num).second) {
      pdf_drop_obj(ctx_, found.obj);
    } else if (found.node) {
      path.push_back({found, 0});
    } else if (pages_.size() < static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      pages_.push_back(found.obj);
    } else {
      pdf_drop_obj(ctx_, found.obj);
    }
  };
  try {
    take(ReadTreeObject(ctx_, &PagesRoot, pdf_trailer(ctx_, doc), 0));
    while (!path.empty()) {
      // top refers into path, which take may grow; it is used only in take's arguments, which are
      // evaluated before take runs.
      Visit& top = path.back();
      if (top.next == top.node.kids) {
        pdf_drop_obj(ctx_, top.node.obj);
        path.pop_back();
        continue;
      }
      RaiseIfReadingEnds();  // a node of millions of kids, each found apart in a damaged file
      take(ReadTreeObject(ctx_, &Kid, top.node.obj, top.next++));
    }
  } catch (...) {
    // On any raise, the nodes still on the stack are dropped, and Clear drops the pages kept so
    // far, so the tree is left unlisted.
    for (Visit& visit : path) pdf_drop_obj(ctx_, visit.node.obj);
    Clear();
    throw;
  }
  // Set only after a complete walk; Clear resets it.
  listed_ = true;
}

pdf_obj* PageTree::Page(std::int32_t index) const {
  return index >= 0 && index < Count() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

void PageTree::Clear() {
  for (pdf_obj* page : pages_) pdf_drop_obj(ctx_, page);
  pages_.clear();
  listed_ = false;
}
