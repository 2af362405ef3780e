/*
 * Checks how a click on an annotation selects it, moves or extends the selection, removes from it
 * and opens properties, all through a selection server double registered with the host. The
 * double's callbacks create, merge, shrink and free Selection records, and gLiveSelections counts
 * the records still alive. The fixture registers the server, points gAnnotSelectionServer at it
 * together with CreateSelection, and puts annotations 1 and 2 on page 0. Its destructor clears the
 * host's selection before expecting no live records, so a record that was leaked or freed twice
 * fails the test that caused it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "model/AnnotSelectionServer.h"
#include "tests/model/MirrorFixture.h"

namespace {

// A selection server double that keeps the contract clicks rely on: the objects of a selection are
// selected while it is the view's, and the record is freed only by onDeselected or when handed in.
struct Selection {
  // The annotations of the selection in the order they were added; the record does not own them.
  std::vector<CPDFAnnot*> objects;
};
// NewSelection raises it and FreeSelection lowers it; the fixture destructor expects zero.
int gLiveSelections = 0;
// When true, RemoveObjects answers a fresh empty record instead of null once the last object goes,
// which Selected reports as "empty".
bool gKeepEmptySelection = false;  // as while a tool keeps a current annotation
// The type GetType reports for every record; the fixture sets it to the "ZoneSelection" atom.
Atom gType = 0;
PageViewHandle gPageView = nullptr;
std::vector<std::string> gShown;

// A null annotation gives an empty record, as the tests use before filling one by hand.
Selection* NewSelection(CPDFAnnot* annot) {
  ++gLiveSelections;
  auto* selection = new Selection;
  if (annot != nullptr) selection->objects.push_back(annot);
  return selection;
}
void FreeSelection(Selection* selection) {
  // A null record returns here without touching the live count.
  if (selection == nullptr) return;
  --gLiveSelections;
  delete selection;
}
Selection* S(void* data) { return static_cast<Selection*>(data); }

Atom GetType() { return gType; }
void OnSelected(AVDoc, void* data, HostBool hl) {
  // The highlight flag passes on as a bool, and every object of the record is selected on the
  // fixture's page view.
  for (CPDFAnnot* a : S(data)->objects) a->Select(gPageView, hl != 0);
}
void OnDeselected(AVDoc, void* data, HostBool hl) {
  // Null data means the host held no record, so nothing is deselected or freed.
  if (data == nullptr) return;
  for (CPDFAnnot* a : S(data)->objects) a->Deselect(gPageView, hl != 0);
  FreeSelection(S(data));
}
void* AddObjects(AVDoc, void* current, void* added, HostBool hl) {
  // With no current selection the added record itself becomes the selection and stays alive.
  if (current == nullptr) return added;
  for (CPDFAnnot* a : S(added)->objects) {
    S(current)->objects.push_back(a);
    a->Select(gPageView, hl != 0);
  }
  // The objects now live in current, so the added record is freed and only one record stays alive.
  FreeSelection(S(added));
  return current;
}
void* RemoveObjects(AVDoc, void* current, void* removed, HostBool hl) {
  for (CPDFAnnot* a : S(removed)->objects) {
    std::erase(S(current)->objects, a);
    a->Deselect(gPageView, hl != 0);
  }
  FreeSelection(S(removed));
  // While objects remain, the same record stays the selection; otherwise the answer is null, or a
  // new empty record when gKeepEmptySelection is set.
  if (!S(current)->objects.empty()) return current;
  return gKeepEmptySelection ? NewSelection(nullptr) : nullptr;
}
// Properties only show for exactly one object, which is why a double click on a two-object
// selection shows nothing.
HostBool CanShow(AVDoc, void* data) { return S(data)->objects.size() == 1; }
void Show(AVDoc, void* data) {
  // Records the single object's ID as text, for comparison with each case's shown list.
  gShown.push_back(std::to_string(S(data)->objects[0]->GetIntValue("ID")));
}
// The factory behind gAnnotSelectionServer: a click builds a one-object record for the clicked
// annotation.
void* CreateSelection(CPDFAnnot* annot) { return NewSelection(annot); }

SelectionServerRecord Server() {
  // Value-initialized, so every callback not assigned below stays null.
  SelectionServerRecord server{};
  server.size = sizeof server;
  server.getType = &GetType;
  server.onSelected = &OnSelected;
  server.addObjects = &AddObjects;
  server.onDeselected = &OnDeselected;
  server.removeObjects = &RemoveObjects;
  server.canShowProperties = &CanShow;
  server.showProperties = &Show;
  return server;
}

class AnnotClickTest : public MirrorTest {
 protected:
  AnnotClickTest() {
    gType = AtomOf("ZoneSelection");
    gPageView = pageView;
    gShown.clear();
    gKeepEmptySelection = false;
    server_ = Server();
    CallHost<acroview::RegisterSelectionServer>(&server_);
    gAnnotSelectionServer = AnnotSelectionServer{&server_, &CreateSelection};
    for (int id : {1, 2}) {
      // Annotation 1 spans x 10 to 15 and annotation 2 spans x 20 to 25, both between y 70 and 90;
      // index -2 appends, so array order matches ID order.
      CPDFAnnot* annot = NewAnnot(PageRect(10 * id, 90, 10 * id + 5, 70));
      annot->SetIntValue("ID", id);
      doc->GetPage(0)->AddAnnot(annot, -2);
    }
  }
  ~AnnotClickTest() override {
    // Clearing makes the host deselect and free the last record through OnDeselected before the
    // count is checked.
    CallHost<acroview::ClearSelection>(view, HostBool{0});
    gAnnotSelectionServer = AnnotSelectionServer{};
    EXPECT_EQ(gLiveSelections, 0);
  }

  // Valid only because the constructor appends the annotations in ID order.
  CPDFAnnot* Annot(int id) { return doc->GetPage(0)->GetAnnot(id - 1); }

  // "none" without a selection, else the IDs of the selection's objects.
  std::string Selected() {
    // SelectionType 0 means the host holds no selection; a record with no objects gives "empty".
    if (CallHost<acroview::SelectionType>(view) == 0) return "none";
    std::string ids;
    for (CPDFAnnot* a : S(CallHost<acroview::SelectionData>(view))->objects)
      ids += std::to_string(a->GetIntValue("ID"));
    return ids.empty() ? "empty" : ids;
  }

  SelectionServerRecord server_;
};

TEST_F(AnnotClickTest, ClicksSelectExtendAndActOnTheSelection) {
  const struct {
    const char* name;
    std::vector<int> before;  // selected before the click, as one selection
    bool keepEmpty;
    int target, clicks, flags;
    bool handled;
    std::string after;
    std::vector<std::string> shown;
  } cases[] = {
      {"click selects", {}, false, 1, 1, 0, true, "1", {}},
      {"click on the selected one is left to others", {1}, false, 1, 1, 0, false, "1", {}},
      {"click moves the selection", {1}, false, 2, 1, 0, true, "2", {}},
      {"extending adds", {1}, false, 2, 1, 2, true, "12", {}},
      {"extending removes", {1, 2}, false, 1, 1, 2, true, "2", {}},
      {"removing the last clears", {1}, false, 1, 1, 2, true, "none", {}},
      {"removing the last keeps an empty selection", {1}, true, 1, 1, 2, true, "empty", {}},
      {"extending without a selection selects", {}, false, 2, 1, 2, true, "2", {}},
      {"double click shows properties", {1}, false, 1, 2, 0, true, "1", {"1"}},
      {"double click on two shows nothing", {1, 2}, false, 2, 2, 0, true, "12", {}},
      {"double click without a selection", {}, false, 1, 2, 0, true, "none", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from no selection, which also deselects and frees whatever the previous
    // case left.
    CallHost<acroview::ClearSelection>(view, HostBool{0});
    gShown.clear();
    gKeepEmptySelection = c.keepEmpty;
    if (!c.before.empty()) {
      // The before list becomes one record handed to the host, not one click per annotation.
      Selection* selection = NewSelection(nullptr);
      for (int id : c.before) selection->objects.push_back(Annot(id));
      CallHost<acroview::SetSelection>(view, gType, selection, HostBool{0});
    }
    // The cases with flags 2 are the extending ones; clicks 2 is a double click.
    EXPECT_EQ(Annot(c.target)->OnClick(pageView, 0, 0, c.flags, c.clicks), c.handled);
    EXPECT_EQ(Selected(), c.after);
    EXPECT_EQ(gShown, c.shown);
    for (int id : {1, 2}) {
      // An annotation must report selected exactly when its ID appears in the expected after text.
      EXPECT_EQ(Annot(id)->IsSelected(), c.after.find(std::to_string(id)) != std::string::npos)
          << id;
    }
    // The selection the host holds is live: replacing it frees it exactly once.
    CallHost<acroview::SetSelection>(view, gType, NewSelection(nullptr), HostBool{0});
  }
}

TEST_F(AnnotClickTest, SelectingRepaintsTheAnnotation) {
  // A single click on annotation 2, whose page x runs from 20 to 25, so exactly one area with
  // those edges must be repainted.
  Annot(2)->OnClick(pageView, 0, 0, 0, 1);
  ASSERT_EQ(invalidations.Areas(pageView).size(), 1u);
  EXPECT_EQ(invalidations.Areas(pageView)[0].left, 20);
  EXPECT_EQ(invalidations.Areas(pageView)[0].right, 25);
}

TEST_F(AnnotClickTest, WithoutAServerClicksSelectNothing) {
  // Without a server a click is not handled and the host gets no selection.
  gAnnotSelectionServer = AnnotSelectionServer{};
  EXPECT_FALSE(Annot(1)->OnClick(pageView, 0, 0, 0, 1));
  EXPECT_EQ(Selected(), "none");
}

}  // namespace
