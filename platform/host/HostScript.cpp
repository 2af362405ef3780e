/*
 * Runs the host's script language one line at a time: each line is a command word plus the rest of
 * the line, and each command drives the host or the plug-in, printing what it finds to out_ or a
 * failure to standard error. Run records where_ so every failure names its line and command,
 * passes the command to Perform, and then checks what the plug-in showed meanwhile: new alerts,
 * OK-only message boxes, dialog problems and the drop target's records. For commands that can
 * change zones it snapshots the active document's zones before and after and prints the
 * difference. The after snapshot is kept in lastZones_ only for the next line, which uses it as
 * its before. Answers for dialogs, message boxes and drags are queued by earlier lines and used
 * when the plug-in shows something; AllAnswersUsed reports any left over.
 */
#include "platform/host/HostScript.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <utility>

#include "platform/host/ClipboardText.h"
#include "platform/host/DdeServe.h"
#include "platform/host/Host.h"
#include "platform/host/PageBoxes.h"
#include "platform/host/PagePicture.h"
#include "platform/host/PointsText.h"
#include "platform/host/SaveFailure.h"
#include "platform/host/ScriptedDrop.h"
#include "platform/host/ToolDriver.h"
#include "platform/host/ZoneChanges.h"
#include "platform/hostapi/ErrorReason.h"
#include "platform/hostapi/OpenFailure.h"
#include "platform/mfc/DialogDriver.h"
#include "platform/win/Clipboard.h"
#include "platform/win/DdeSocket.h"
#include "platform/win/DropTarget.h"
#include "platform/win/MessageBox.h"

namespace {

// "RED,GREEN,BLUE", each 0 to 255.
bool ParseColor(const std::string& text, DialogStep& step) {
  // Each channel is read as an unsigned number, and both separators must be commas.
  unsigned channels[3] = {};
  std::istringstream in(text);
  char comma1 = 0, comma2 = 0;
  // The eof test rejects anything after the blue channel, so "1,2,3,4" fails.
  if (!(in >> channels[0] >> comma1 >> channels[1] >> comma2 >> channels[2]) || comma1 != ',' ||
      comma2 != ',' || !in.eof()) {
    return false;
  }
  if (channels[0] > 255 || channels[1] > 255 || channels[2] > 255) return false;
  // Red sits in the low byte: "255,128,0" packs to 0x0080FF.
  step = DialogStep::ChooseColor(channels[0] | channels[1] << 8 | channels[2] << 16);
  return true;
}

// "click:ID", "text:ID=TEXT", "select:ID=INDEX", "key:KEY", "context:ID[=COMMAND]", "help:ID",
// "leave:ID", "show", "file:PATH[=FILTER]", "folder:PATH" or "color:RED,GREEN,BLUE".
bool ParseStep(const std::string& word, DialogStep& step) {
  if (word == "show") {
    step = DialogStep::Show();
    return true;
  }
  // Every other step has the form KIND:REST; "show" is the only one without a colon.
  const std::size_t colon = word.find(':');
  if (colon == std::string::npos) return false;
  const std::string kind = word.substr(0, colon);
  const std::string rest = word.substr(colon + 1);
  // REST splits at its first '=', so "text:1001=a=b" sets control 1001 to "a=b".
  const std::size_t equals = rest.find('=');
  const std::string head = rest.substr(0, equals);
  const std::string tail = equals == std::string::npos ? std::string() : rest.substr(equals + 1);
  // std::stoul and std::stoi throw on an empty or non-numeric field and on overflow; the catch
  // turns that into an unreadable step, as with "select:12" missing its index.
  try {
    // Without =VALUE, file takes filter 1 and context takes command 0, while dclick and select
    // fail. folder takes the whole REST, so a path containing '=' survives, whereas file splits it
    // off as the filter.
    if (kind == "click") step = DialogStep::Click(std::stoul(head));
    else if (kind == "dclick") step = DialogStep::DoubleClick(std::stoul(head), std::stoi(tail));
    else if (kind == "key") step = DialogStep::Key(std::stoul(head));
    else if (kind == "text") step = DialogStep::SetText(std::stoul(head), tail);
    else if (kind == "select") step = DialogStep::Select(std::stoul(head), std::stoi(tail));
    else if (kind == "file")
      step = DialogStep::ChooseFile(head, tail.empty() ? 1 : std::stoul(tail));
    else if (kind == "context")
      step = DialogStep::Context(std::stoul(head), tail.empty() ? 0 : std::stoul(tail));
    else if (kind == "help") step = DialogStep::Help(std::stoul(head));
    else if (kind == "leave") step = DialogStep::Leave(std::stoul(head));
    else if (kind == "folder") step = DialogStep::ChooseFolder(rest);
    else if (kind == "color") return ParseColor(rest, step);
    else return false;
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// A whole decimal number, nothing else.
std::optional<std::int32_t> WholeNumber(const std::string& text) {
  // At most nine digits and no sign, so the value fits std::int32_t (999999999 at most) and
  // std::stoi cannot throw; "-5" and "+5" are refused.
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoi(text);
}

bool ChangesZones(const std::string& command) {
  // These are the commands whose effect on zones Run reports; other commands get no before
  // snapshot.
  return command == "menu" || command == "button" || command == "click" || command == "drag" ||
         command == "key" || command == "properties";
}

// "PAGE X Y" of a click, "PAGE X Y X2 Y2" of a drag; pages from 1.
struct PressArguments {
  std::int32_t page = 0;
  double x = 0, y = 0, toX = 0, toY = 0;
};

std::optional<PressArguments> ReadPress(const std::string& arguments, bool drag) {
  std::istringstream words(arguments);
  PressArguments press;
  // A drag needs four numbers after the page and a click two; any words after those are not read.
  if (!(words >> press.page >> press.x >> press.y) || (drag && !(words >> press.toX >> press.toY)))
    return std::nullopt;
  return press;
}

std::string RectText(const fz_rect& rect) { return BoxText(rect.x0, rect.y0, rect.x1, rect.y1); }

// The zone keys that set a value (type, layout, orientation) and whether the zone has it already.
// The plug-in does not take such a key when every selected zone has the value or lacks the setting.
bool HasWhatKeySets(std::uint16_t key, const StoredZone& zone) {
  const bool text = zone.type == 0, graphic = zone.type == 2;
  // Codes below 128 are upper-cased, so 'x' and 'X' test alike; wider codes match no case.
  switch (key < 128 ? std::toupper(key) : key) {
    case 'X': return text;
    case 'T': return zone.type == 1;
    case 'G': return graphic;
    // Layout keys apply only to text zones, and orientation keys to every zone except graphic
    // ones.
    case 'F': return text && zone.layout == 0;
    case 'P': return text && zone.layout == 1;
    case 'H': return !graphic && zone.vertical == 0;
    case 'V': return !graphic && zone.vertical == 1;
    default: return false;
  }
}

// "1 thing was" or "2 things were".
std::string Count(std::size_t n, const char* thing) {
  // Count(1, "dialog answer") gives "1 dialog answer was"; Count(2, "dialog answer") gives "2
  // dialog answers were".
  return std::to_string(n) + " " + thing + (n == 1 ? " was" : "s were");
}

// A message box with no choice but OK tells of something that did not happen; others ask.
bool ReportsFailure(const MessageBoxRecord& box) { return (box.style & 0xF) == kMbOk; }

}  // namespace

const char* HostScript::Help() {
  return "commands (pages count from 1):\n"
         "  open FILE              open a PDF in a view (the active view); prints its page "
         "count\n"
         "  close                  close the active view\n"
         "  save [FILE]            save the active view's document (to its own file by default)\n"
         "  menu NAME              run a menu item by its name (\"menus\" lists them)\n"
         "  button NAME            run a toolbar button by its name (\"toolbar\" lists them)\n"
         "  answer box N           answer the next message box with button N (1 OK, 2 Cancel, 6 "
         "Yes, 7 No)\n"
         "  answer DIALOG STEP...  answer the next dialog (template id, 0 for any): click:ID "
         "dclick:ID=ROW text:ID=TEXT\n"
         "                         select:ID=INDEX key:KEY context:ID[=COMMAND] help:ID leave:ID "
         "show\n"
         "                         file:PATH[=TYPE] folder:PATH color:R,G,B (show prints what the "
         "dialog\n"
         "                         shows; the preference sheet is dialog 0, its pages are tabs of "
         "12320)\n"
         "  click PAGE X Y         press and release at a point of a page (page space, points)\n"
         "  drag PAGE X Y X2 Y2    press at a point of a page and release at another\n"
         "  key KEY                press a key on the selection: a character, or a code (09 Tab, "
         "127 Delete)\n"
         "  properties             show the properties of the selection\n"
         "  clipboard [FOLDER]     print the clipboard's formats and its texts; write each format "
         "into FOLDER\n"
         "  drop FOLDER STEP...    the next drag's drop target (a click inside a selected zone "
         "drags):\n"
         "                         get:FORMAT[=SIZE] asks after the drop, held:FORMAT[=SIZE] while "
         "the button\n"
         "                         is held (SIZE: into a block of its own), move: takes moves "
         "only; FORMAT is\n"
         "                         text, oem-text, unicode-text, rtf or dib; writes "
         "FOLDER/[held-]FORMAT.bin\n"
         "  zones PAGE             print the zones of a page, one line each\n"
         "  page PAGE              print a page's media box and crop box (left bottom right top, "
         "in points\n"
         "                         of the page's own space, as drag takes them) and its turn\n"
         "  zoom PERCENT           set the active view's zoom (1 to 6400; 100 shows a point as a "
         "pixel)\n"
         "  rotate DEGREES         turn the active view's pages (0, 90, 180 or 270) beyond their "
         "own turn\n"
         "  picture PAGE FILE      write a page as a PNG as the view shows it, zones drawn (fits "
         "the window)\n"
         "  menus                  print the menu bar\n"
         "  toolbar                print the toolbar's buttons\n"
         "  serve [SOCKET]         run the message loop and take DDE conversations (vesk-dde) "
         "through the\n"
         "                         socket (default $XDG_RUNTIME_DIR/vesk-dde.sock) until "
         "interrupted\n";
}

bool HostScript::Run(const std::string& line, const std::string& place) {
  // lastZones_ is cleared on every line, so a snapshot is reused only by the line right after the
  // one that took it.
  std::optional<DocumentZones> last = std::exchange(lastZones_, std::nullopt);
  std::istringstream words(line);
  std::string command;
  // Blank lines and lines whose first word starts with '#' succeed without running anything.
  if (!(words >> command) || command[0] == '#') return true;
  std::string rest;
  // rest keeps its inner spaces, so file names containing spaces survive.
  std::getline(words >> std::ws, rest);
  // Place "run.txt:4" and the line "zoom   150" give "run.txt:4: zoom 150".
  where_ = (place.empty() ? "" : place + ": ") + command + (rest.empty() ? "" : " " + rest);
  // Serving runs until interrupted; what the plug-in shows meanwhile answers the DDE clients.
  if (command == "serve") return Serve(place, rest.empty() ? DdeSocketPath() : rest);
  std::optional<DocumentZones> before;
  // The before snapshot prefers the previous line's after snapshot, which saves a second reading
  // of the same zones.
  if (ChangesZones(command)) before = last ? std::move(last) : ActiveZones();
  // Dialog problems left over from earlier are dropped, so CheckPlugInOutcome reports only this
  // command's.
  TakeDialogProblems();
  // These counts mark where this command's alerts and message boxes begin.
  const std::size_t alerts = host_.Alerts().size(), boxes = MessageBoxLog().size();
  const bool performed = Perform(command, rest);
  std::size_t drags = 0;
  // Each check runs even after an earlier one has failed, so every failure of the line is printed.
  const bool dropped = ReportDrags(drags);
  const bool clean = CheckPlugInOutcome(alerts, boxes);
  const std::size_t changes = before ? ReportZoneChanges(*before) : 0;
  // A drag of the tool that did nothing at all would otherwise pass unnoticed.
  if (command == "drag" && performed && dropped && clean && before && changes == 0 && drags == 0)
    return DragMadeZone(rest, before->zones);
  return performed && dropped && clean;
}

bool HostScript::Perform(const std::string& command, const std::string& rest) {
  // Perform only dispatches; each handler prints its own failure through Fail and returns false.
  if (command == "open") return Open(rest);
  if (command == "close") return Close();
  if (command == "save") return Save(rest);
  if (command == "menu") return RunItem("menu item", rest);
  if (command == "button") return RunItem("button", rest);
  if (command == "answer") return Answer(rest);
  if (command == "click" || command == "drag") return Press(command, rest);
  if (command == "key") return Key(rest);
  if (command == "properties") return Properties();
  if (command == "clipboard") return Clipboard(rest);
  if (command == "drop") return Drop(rest);
  if (command == "zones") return Zones(rest);
  if (command == "page") return Page(rest);
  if (command == "zoom" || command == "rotate") return Layout(command, rest);
  if (command == "picture") return Picture(rest);
  if (command == "toolbar") return Toolbar();
  if (command == "menus") {
    out_ << host_.Menus().Describe();
    return true;
  }
  return Fail("no such command (\"vesk-host --help\" lists them)");
}

// Fail always returns false, so handlers can write return Fail(...), and loops can write clean =
// Fail(...) to record a failure while still reporting the rest.
bool HostScript::Fail(const std::string& reason) {
  std::cerr << "vesk-host: " << (where_.empty() ? "" : where_ + ": ") << reason << "\n";
  return false;
}

bool HostScript::CheckPlugInOutcome(std::size_t alerts, std::size_t boxes) {
  bool clean = true;
  // Every new alert is a failure, but a new message box is one only if it offers nothing but OK,
  // since the others ask a question.
  for (std::size_t i = alerts; i < host_.Alerts().size(); ++i) clean = Fail(host_.Alerts()[i].text);
  for (std::size_t i = boxes; i < MessageBoxLog().size(); ++i) {
    if (ReportsFailure(MessageBoxLog()[i])) clean = Fail(MessageBoxLog()[i].text);
  }
  for (const std::string& problem : TakeDialogProblems()) clean = Fail(problem);
  return clean;
}

bool HostScript::AllAnswersUsed() {
  // where_ is cleared so that left-over answers are not blamed on the last command run.
  where_.clear();
  bool used = true;
  if (const std::size_t n = WaitingDialogAnswers())
    used = Fail(Count(n, "dialog answer") + " never used");
  if (const std::size_t n = WaitingMessageBoxAnswers())
    used = Fail(Count(n, "message box answer") + " never used");
  // All three leftovers are checked, so each one that applies is reported.
  if (DropTargetWaiting()) used = Fail("the drop target was never dragged over");
  return used;
}

std::optional<HostScript::DocumentZones> HostScript::ActiveZones() {
  HostView* view = host_.Views().Active();
  // No active view, or a zone store that raises HostError, counts as no reading, so the line
  // reports no zone changes.
  if (view == nullptr) return std::nullopt;
  try {
    return DocumentZones{view->Document().Id(), SnapshotZones(view->Document())};
  } catch (const HostError&) {
    return std::nullopt;
  }
}

std::size_t HostScript::ReportZoneChanges(const DocumentZones& before) {
  // The counts are taken around ActiveZones because reading the zones can itself show an alert or
  // a message box.
  const std::size_t alerts = host_.Alerts().size(), boxes = MessageBoxLog().size();
  std::optional<DocumentZones> after = ActiveZones();
  // After the command a different document may be active (another one opened, or the view closed),
  // which leaves nothing to compare.
  if (!after || after->document != before.document) return 0;
  const std::vector<std::string> lines = DescribeZoneChanges(before.zones, after->zones);
  for (const std::string& line : lines) out_ << line << "\n";
  // A reading that showed something, such as a failed store, is done again as before.
  if (host_.Alerts().size() == alerts && MessageBoxLog().size() == boxes)
    lastZones_ = std::move(after);
  // The number of printed lines tells Run whether any zone changed.
  return lines.size();
}

// A failure names the path, which the command line may not have given.
bool HostScript::Serve(const std::string& place, const std::string& socket) {
  // where_ leaves out the socket because it may come from DdeSocketPath rather than the line; each
  // failure names it instead.
  where_ = (place.empty() ? "" : place + ": ") + "serve";
  // An empty path means DdeSocketPath found no folder for it.
  if (socket.empty()) return Fail("no private folder for the socket");
  const std::string failure = ServeDde(host_, socket, out_);
  stopped_ = failure.empty();  // serving ends only at a stop signal
  // An empty failure string means serving ended normally, which counts as success.
  return failure.empty() || Fail(socket + ": " + failure);
}

bool HostScript::Open(const std::string& file) {
  if (file.empty()) return Fail("needs a file");
  try {
    // A HostError from opening the document or its view carries a code that OpenFailureReason
    // turns into the message.
    HostDocument& doc = host_.Documents().Open(file);
    host_.Views().Open(doc);
    host_.Documents().Close(doc);  // the view holds its own reference
    // The page count is read after Documents().Close, relying on the view's reference to keep doc
    // alive.
    const std::int32_t pages = doc.PageCount();
    out_ << file << ": " << pages << (pages == 1 ? " page\n" : " pages\n");
    return true;
  } catch (const HostError& error) {
    return Fail(OpenFailureReason(file, error.code));
  }
}

HostView* HostScript::ActiveView() {
  HostView* view = host_.Views().Active();
  // ActiveView prints the failure itself, so callers only return false on null.
  if (view == nullptr) Fail("no document is open");
  return view;
}

bool HostScript::Close() {
  HostView* view = ActiveView();
  if (view == nullptr) return false;
  host_.Views().Close(*view);
  return true;
}

bool HostScript::Save(const std::string& file) {
  HostView* view = ActiveView();
  if (view == nullptr) return false;
  // target is computed only for the failure message.
  const std::string target = file.empty() ? view->Document().FileName() : file;
  try {
    if (file.empty()) view->Document().Save();
    else view->Document().SaveAs(file);
    return true;
  } catch (const HostError& error) {
    return Fail("cannot save " + target + ": " + SaveFailureReason(error.code));
  }
}

bool HostScript::RunItem(const char* kind, const std::string& name) {
  // kind chooses between the toolbar and the menu bar, and the same word goes into every message.
  const CommandResult result =
      std::string(kind) == "button" ? host_.Toolbar().Run(name) : host_.Menus().Run(name);
  switch (result) {
    case CommandResult::Done: return true;
    case CommandResult::Disabled: return Fail(std::string("the ") + kind + " is disabled");
    case CommandResult::NoProcedure: return Fail(std::string("the ") + kind + " has no procedure");
    case CommandResult::NotFound: return Fail(std::string("no such ") + kind);
  }
  // Reached only for a result outside the four named ones.
  return false;
}

bool HostScript::Answer(const std::string& arguments) {
  std::istringstream words(arguments);
  std::string first;
  words >> first;
  // "box N" queues N for the next message box without checking it.
  if (first == "box") {
    int button = 0;
    if (!(words >> button)) return Fail("needs a button number");
    ScriptMessageBoxAnswer(button);
    return true;
  }
  DialogAnswer answer;
  // Otherwise the first word is the dialog's template id, and 0 answers whichever dialog comes
  // next.
  const std::optional<std::int32_t> dialog = WholeNumber(first);
  if (!dialog) return Fail("needs \"box\" or a dialog number");
  answer.dialog = static_cast<unsigned>(*dialog);
  for (std::string word; words >> word;) {
    DialogStep step{};
    // One unreadable step fails the whole answer, and nothing is queued.
    if (!ParseStep(word, step)) return Fail("cannot read the step " + word);
    answer.steps.push_back(step);
  }
  // The queued answer waits for a dialog; AllAnswersUsed reports it if none takes it.
  ScriptDialogAnswer(std::move(answer));
  return true;
}

bool HostScript::Press(const std::string& command, const std::string& arguments) {
  HostView* view = ActiveView();
  if (view == nullptr) return false;
  const bool drag = command == "drag";
  const std::optional<PressArguments> press = ReadPress(arguments, drag);
  // Pages count from 1 here and are checked against the page count before becoming an index.
  if (!press || press->page < 1 || press->page > view->Document().PageCount()) {
    return Fail(std::string("needs a page of the document and ") +
                (drag ? "two points" : "a point"));
  }
  try {
    // PagePoint takes a 0-based page; x and y stay in the page's space, in points.
    const PagePoint at{press->page - 1, press->x, press->y};
    // Either call returning false means nothing took the press.
    if (drag ? DragOnPage(*view, at, press->toX, press->toY, 0) : ClickOnPage(*view, at, 0, 1))
      return true;
    return Fail("nothing took the press (is a tool active?)");
  } catch (const HostError& error) {
    return Fail("failed: " + HostErrorReason(error.code));
  }
}

bool HostScript::Key(const std::string& key) {
  HostView* view = ActiveView();
  if (view == nullptr) return false;
  std::uint16_t code = 0;
  // A single character is taken as itself, so "9" is code 57 while "09" is code 9 (Tab).
  if (key.size() == 1) {
    code = static_cast<unsigned char>(key[0]);
  } else if (const std::optional<std::int32_t> number = WholeNumber(key);
             number && *number <= 0xFFFF) {
    // Longer text must be a whole number up to 0xFFFF, such as "127" for Delete.
    code = static_cast<std::uint16_t>(*number);
  } else {
    return Fail("not a key");
  }
  // The key goes to the selection server registered for the view's current selection type; without
  // one that handles keys, or with nothing selected, there is no target.
  const SelectionServerRecord* server = host_.SelectionServers().Find(view->SelectionType());
  if (server == nullptr || server->handleKey == nullptr || SelectedCount(*view) == 0)
    return Fail("nothing is selected");
  // A nonzero answer means the plug-in took the key.
  if (server->handleKey(view->Handle(), view->SelectionData(), code, 0)) return true;
  // The plug-in answers a key that changes nothing as one it did not take. The selected zones are
  // the plug-in's own, so the document's zones tell whether the key sets what they already are.
  if (const std::optional<DocumentZones> zones = ActiveZones()) {
    // If any zone of the active document already has what the key sets, the refusal counts as
    // success.
    for (const StoredZone& zone : zones->zones) {
      if (HasWhatKeySets(code, zone)) return true;
    }
  }
  return Fail("the selected zones do not take the key");
}

std::size_t HostScript::SelectedCount(HostView& view) {
  std::size_t count = 0;
  // The lambda captures nothing, so it converts to the plain callback; the count reaches it
  // through the void* argument, &count.
  view.EnumSelection(
      host_.SelectionServers(),
      [](AVDoc, void* counter, void*) -> HostBool {
        ++*static_cast<std::size_t*>(counter);
        return 1;
      },
      &count);
  return count;
}

bool HostScript::Properties() {
  HostView* view = ActiveView();
  if (view == nullptr) return false;
  try {
    view->ActOnSelection(host_.SelectionServers());
    return true;
  } catch (const HostError& error) {
    return Fail("failed: " + HostErrorReason(error.code));
  }
}

bool HostScript::Clipboard(const std::string& folder) {
  const std::vector<unsigned> formats = ClipboardFormats();
  for (unsigned format : formats) {
    // Every format's name is printed, then its text as UTF-8 when it has one, with a newline added
    // unless the text already ends in one.
    out_ << ClipboardFormatName(format) << "\n";
    if (const std::optional<std::string> text = ClipboardTextInUtf8(format)) {
      out_ << *text << (text->ends_with('\n') ? "" : "\n");
    }
  }
  if (folder.empty()) return true;
  struct stat status {};
  // stat's errno gives the message, for example for a folder that does not exist.
  if (stat(folder.c_str(), &status) != 0) return Fail(std::strerror(errno));
  if (!S_ISDIR(status.st_mode)) return Fail(std::strerror(ENOTDIR));
  // With a folder given, an empty clipboard fails because nothing would be written.
  if (formats.empty()) return Fail("the clipboard is empty: nothing written");
  std::string failure;
  // DumpClipboard returns the formats it wrote; fewer than there are means one failed, and failure
  // names it.
  if (DumpClipboard(folder, &failure).size() != formats.size())
    return Fail("cannot write " + failure);
  return true;
}

bool HostScript::Drop(const std::string& arguments) {
  std::istringstream words(arguments);
  std::string folder, steps;
  // The first word is the folder and the rest of the line holds the drop steps.
  words >> folder;
  std::getline(words >> std::ws, steps);
  struct stat status {};
  if (folder.empty() || stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    return Fail("needs a folder to write into");
  std::string problem;
  std::optional<DropScript> script = ParseDropScript(steps, &problem);
  if (!script) return Fail(problem);
  // dropFolder_ outlives this line: the drag happens in a later command, and ReportDrags writes
  // its answers into this folder.
  dropFolder_ = folder;
  // The script waits for the next drag; AllAnswersUsed reports it if no drag comes.
  ScriptDropTarget(std::move(*script));
  return true;
}

// What the drop target got in the drags the command ran.
bool HostScript::ReportDrags(std::size_t& drags) {
  bool complete = true;
  // TakeDragRecords hands over the drags since the last call, so each one is reported once, by the
  // line that ran it.
  const std::vector<DragRecord> records = TakeDragRecords();
  // Run uses this count to tell whether the drag reached the drop target at all.
  drags = records.size();
  for (const DragRecord& drag : records) {
    const DropReport report = WriteDropAnswers(drag, dropFolder_);
    for (const std::string& line : report.lines) out_ << line << "\n";
    for (const std::string& failure : report.failures) complete = Fail(failure);
  }
  return complete;
}

std::optional<std::int32_t> HostScript::PageNumber(HostView& view, const std::string& page) {
  const std::optional<std::int32_t> number = WholeNumber(page);
  const std::int32_t count = view.Document().PageCount();
  if (!number || *number < 1 || *number > count) {
    // For a three-page document this reads "needs a page of the document (1 to 3)".
    Fail("needs a page of the document (1 to " + std::to_string(count) + ")");
    return std::nullopt;
  }
  return number;
}

bool HostScript::Page(const std::string& page) {
  HostView* view = ActiveView();
  if (view == nullptr) return false;
  const std::optional<std::int32_t> number = PageNumber(*view, page);
  if (!number) return false;
  try {
    HostDocument& doc = view->Document();
    // The boxes are read from the page object at the 0-based index.
    const PageBoxes boxes = ReadPageBoxes(doc, doc.PageObject(*number - 1));
    out_ << "page " << *number << ": media " << RectText(boxes.media) << ", crop "
         << RectText(boxes.crop) << ", rotate " << boxes.rotation << "\n";
    return true;
  } catch (const HostError&) {
    return Fail("cannot read the page");
  }
}

// The drag went to the tool, which made no zone of it: the rectangle, clamped to the crop box as
// the tool clamps it, lies outside the page or is too small.
bool HostScript::DragMadeZone(const std::string& arguments, const std::vector<StoredZone>& zones) {
  // Reached only after a drag that Run saw change no zone and reach no drop target.
  const std::optional<PressArguments> press = ReadPress(arguments, true);
  HostView* view = host_.Views().Active();
  // Unreadable arguments or no active view give no grounds to fail, and a drag to the same point
  // is taken as a click.
  if (!press || view == nullptr || (press->x == press->toX && press->y == press->toY))
    return true;  // a click keeps its meaning
  // The before zones are used, with strict comparisons, so a press on a zone's edge does not count
  // as inside.
  for (const StoredZone& zone : zones) {
    if (zone.page == press->page - 1 && press->x > zone.left && press->x < zone.right &&
        press->y > zone.bottom && press->y < zone.top)
      return true;  // the press went to the zone under it
  }
  HostDocument& doc = view->Document();
  fz_rect crop{};
  try {
    crop = ReadPageBoxes(doc, doc.PageObject(press->page - 1)).crop;
  } catch (const HostError&) {
    return Fail("made no zone");
  }
  // The corners may come in either order; min and max make x0,y0 the lower-left corner.
  const fz_rect drag = fz_make_rect(std::min(press->x, press->toX), std::min(press->y, press->toY),
                                    std::max(press->x, press->toX), std::max(press->y, press->toY));
  // The drag is intersected with the crop box: with crop 0 0 612 792, a drag from 600 10 to 700 20
  // clamps to 600 10 612 20, which is 12 by 10 points.
  const fz_rect clamped{std::max(drag.x0, crop.x0), std::max(drag.y0, crop.y0),
                        std::min(drag.x1, crop.x1), std::min(drag.y1, crop.y1)};
  // Only an empty intersection counts as outside; a rectangle that merely touches the edge has
  // zero width and goes on to the size message.
  if (clamped.x1 < clamped.x0 || clamped.y1 < clamped.y0) {
    return Fail("made no zone: the drag " + RectText(drag) + " lies outside the page's crop box " +
                RectText(crop));
  }
  // Every other case fails here, giving the clamped size against the 12 by 12 a zone needs.
  return Fail("made no zone: clamped to the page's crop box " + RectText(crop) + ", the drag is " +
              RectText(clamped) + " (" + PointsText(clamped.x1 - clamped.x0) + " by " +
              PointsText(clamped.y1 - clamped.y0) + " points); a zone needs 12 by 12");
}

bool HostScript::Zones(const std::string& page) {
  HostView* view = ActiveView();
  if (view == nullptr) return false;
  const std::optional<std::int32_t> number = PageNumber(*view, page);
  if (!number) return false;
  try {
    // SnapshotZones reads all of the document's zones, and only those on the matching 0-based page
    // are printed.
    for (const StoredZone& zone : SnapshotZones(view->Document())) {
      if (zone.page == *number - 1) out_ << DescribeZone(zone) << "\n";
    }
    return true;
  } catch (const HostError&) {
    return Fail("cannot read the page's zones");
  }
}

bool HostScript::Toolbar() {
  for (const ToolButtonObject* button : host_.Toolbar().Placed()) {
    // Separators print as "-", and a tooltip follows in quotes when there is one.
    out_ << (button->separator ? "-" : button->name);
    if (!button->tooltip.empty()) out_ << " \"" << button->tooltip << "\"";
    out_ << "\n";
  }
  return true;
}

bool HostScript::Layout(const std::string& command, const std::string& value) {
  HostView* view = ActiveView();
  if (view == nullptr) return false;
  // The value is parsed once for both commands, and WholeNumber has already rejected negatives.
  const std::optional<std::int32_t> number = WholeNumber(value);
  if (command == "zoom") {
    if (!number || *number < 1 || *number > 6400) return Fail("needs a percentage from 1 to 6400");
    // The percentage becomes device pixels per point: 150 gives 1.5.
    view->PageView().SetZoom(*number / 100.0);
  } else {
    // Only 0, 90, 180 and 270 pass, as multiples of 90 below 360.
    if (!number || *number % 90 != 0 || *number >= 360) return Fail("needs 0, 90, 180 or 270");
    view->PageView().SetRotation(*number);
  }
  return true;
}

bool HostScript::Picture(const std::string& arguments) {
  HostView* view = ActiveView();
  if (view == nullptr) return false;
  std::istringstream words(arguments);
  std::string page, file;
  words >> page;
  // The file name is the rest of the line, so it may contain spaces.
  std::getline(words >> std::ws, file);
  const std::optional<std::int32_t> number = WholeNumber(page);
  const std::int32_t count = view->Document().PageCount();
  if (!number || *number < 1 || *number > count || file.empty()) {
    return Fail("needs a page of the document (1 to " + std::to_string(count) + ") and a file");
  }
  try {
    WritePagePicture(*view, *number - 1, file);
    return true;
  } catch (const HostError& error) {
    // A write failure names the file, a write refusal also gives its reason, and any other error
    // is reported against the page.
    if (error.code == kErrDocWrite) return Fail("cannot write " + file);
    if (IsWriteRefusal(error.code))
      return Fail("cannot write " + file + ": " + SaveFailureReason(error.code));
    return Fail("page " + page + ": " + HostErrorReason(error.code));
  }
}
