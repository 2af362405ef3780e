#include "platform/host/HostScript.h"

#include <iostream>
#include <sstream>

#include "platform/host/DdeServe.h"
#include "platform/host/Host.h"
#include "platform/host/SaveFailure.h"
#include "platform/host/StoredZoneList.h"
#include "platform/host/ToolDriver.h"
#include "platform/mfc/DialogDriver.h"
#include "platform/win/Clipboard.h"
#include "platform/win/DdeSocket.h"
#include "platform/win/MessageBox.h"

namespace {

const char* ResultText(CommandResult result) {
  switch (result) {
    case CommandResult::Done: return "done";
    case CommandResult::Disabled: return "disabled";
    case CommandResult::NoProcedure: return "has no procedure";
    case CommandResult::NotFound: return "not found";
  }
  return "";
}

bool Report(const std::string& what, CommandResult result) {
  if (result == CommandResult::Done) return true;
  std::cerr << what << ": " << ResultText(result) << "\n";
  return false;
}

// "click:ID", "text:ID=TEXT", "select:ID=INDEX", "key:KEY", "file:PATH" or "file:PATH=FILTER".
bool ParseStep(const std::string& word, DialogStep& step) {
  const std::size_t colon = word.find(':');
  if (colon == std::string::npos) return false;
  const std::string kind = word.substr(0, colon);
  const std::string rest = word.substr(colon + 1);
  const std::size_t equals = rest.find('=');
  const std::string head = rest.substr(0, equals);
  const std::string tail = equals == std::string::npos ? std::string() : rest.substr(equals + 1);
  try {
    if (kind == "click") step = DialogStep::Click(std::stoul(head));
    else if (kind == "key") step = DialogStep::Key(std::stoul(head));
    else if (kind == "text") step = DialogStep::SetText(std::stoul(head), tail);
    else if (kind == "select") step = DialogStep::Select(std::stoul(head), std::stoi(tail));
    else if (kind == "file") step = DialogStep::ChooseFile(head, tail.empty() ? 1 : std::stoul(tail));
    else return false;
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace

const char* HostScript::Help() {
  return "commands:\n"
         "  open FILE              open a PDF in a view (the active view)\n"
         "  close                  close the active view\n"
         "  save [FILE]            save the active view's document (to its own file by default)\n"
         "  menu NAME              run a menu item by its name\n"
         "  button NAME            run a toolbar button by its name\n"
         "  answer box N           answer the next message box with button N (1 OK, 2 Cancel, 6 Yes, 7 No)\n"
         "  answer DIALOG STEP...  answer the next dialog (template id, 0 for any): click:ID text:ID=TEXT\n"
         "                         select:ID=INDEX key:KEY file:PATH[=FILTER]\n"
         "  click PAGE X Y         press and release at a point of a page (from 1; page space, points)\n"
         "  drag PAGE X Y X2 Y2    press at a point of a page and release at another\n"
         "  key KEY                press a key (a character or a number) on the active view's selection\n"
         "  clipboard [FOLDER]     print the clipboard's formats and its text; write each format into FOLDER\n"
         "  zones PAGE             print the zones stored in a page (after a save)\n"
         "  menus                  print the menu bar\n"
         "  toolbar                print the toolbar's buttons\n"
         "  serve [SOCKET]         run the message loop and take DDE conversations (vesk-dde) through the\n"
         "                         socket (default $XDG_RUNTIME_DIR/vesk-dde.sock) until interrupted\n";
}

bool HostScript::Run(const std::string& line) {
  std::istringstream words(line);
  std::string command;
  if (!(words >> command) || command[0] == '#') return true;
  std::string rest;
  std::getline(words >> std::ws, rest);
  if (command == "open") return Open(rest);
  if (command == "close") return Close();
  if (command == "save") return Save(rest);
  if (command == "menu") return Report("menu " + rest, host_.Menus().Run(rest));
  if (command == "button") return Report("button " + rest, host_.Toolbar().Run(rest));
  if (command == "answer") return Answer(rest);
  if (command == "click" || command == "drag") return Press(command, rest);
  if (command == "key") return Key(rest);
  if (command == "clipboard") return Clipboard(rest);
  if (command == "zones") return Zones(rest);
  if (command == "serve") return ServeDde(host_, rest.empty() ? DdeSocketPath() : rest, out_);
  if (command == "menus") {
    out_ << host_.Menus().Describe();
    return true;
  }
  if (command == "toolbar") {
    for (const ToolButtonObject* button : host_.Toolbar().Placed()) {
      out_ << (button->separator ? "-" : button->name);
      if (!button->tooltip.empty()) out_ << " \"" << button->tooltip << "\"";
      out_ << "\n";
    }
    return true;
  }
  std::cerr << "unknown command: " << command << "\n";
  return false;
}

bool HostScript::Open(const std::string& file) {
  try {
    HostDocument& doc = host_.Documents().Open(file);
    host_.Views().Open(doc);
    host_.Documents().Close(doc);  // the view holds its own reference
    return true;
  } catch (const HostError& error) {
    std::cerr << file << ": cannot open (error " << std::hex << error.code << std::dec << ")\n";
    return false;
  }
}

HostView* HostScript::ActiveView(const char* command) {
  HostView* view = host_.Views().Active();
  if (view == nullptr) std::cerr << command << ": no document is open\n";
  return view;
}

bool HostScript::Close() {
  HostView* view = ActiveView("close");
  if (view == nullptr) return false;
  host_.Views().Close(*view);
  return true;
}

bool HostScript::Save(const std::string& file) {
  HostView* view = ActiveView("save");
  if (view == nullptr) return false;
  const std::size_t boxes = MessageBoxLog().size();
  try {
    view->Document().Save(file.empty() ? view->Document().FileName() : file);
  } catch (const HostError& error) {
    std::cerr << "save: " << SaveFailureReason(error.code) << "\n";
    return false;
  }
  // The plug-in's box, naming the pages, told that some zones could not be written.
  return MessageBoxLog().size() == boxes;
}

bool HostScript::Answer(const std::string& arguments) {
  std::istringstream words(arguments);
  std::string first;
  words >> first;
  if (first == "box") {
    int button = 0;
    if (!(words >> button)) return false;
    ScriptMessageBoxAnswer(button);
    return true;
  }
  DialogAnswer answer;
  try {
    answer.dialog = std::stoul(first);
  } catch (const std::exception&) {
    std::cerr << "answer: no dialog number\n";
    return false;
  }
  for (std::string word; words >> word;) {
    DialogStep step{};
    if (!ParseStep(word, step)) {
      std::cerr << "answer: cannot read " << word << "\n";
      return false;
    }
    answer.steps.push_back(step);
  }
  ScriptDialogAnswer(std::move(answer));
  return true;
}

bool HostScript::Press(const std::string& command, const std::string& arguments) {
  HostView* view = ActiveView(command.c_str());
  if (view == nullptr) return false;
  std::istringstream words(arguments);
  std::int32_t page = 0;
  double x = 0, y = 0, toX = 0, toY = 0;
  const bool drag = command == "drag";
  if (!(words >> page >> x >> y) || (drag && !(words >> toX >> toY)) || page < 1 ||
      page > view->Document().PageCount()) {
    std::cerr << command << ": needs a page of the document and " << (drag ? "two points" : "a point") << "\n";
    return false;
  }
  try {
    const PagePoint at{page - 1, x, y};
    if (drag ? DragOnPage(*view, at, toX, toY, 0) : ClickOnPage(*view, at, 0, 1)) return true;
    std::cerr << command << ": nothing took the press\n";
  } catch (const HostError& error) {
    std::cerr << command << ": failed (error " << std::hex << error.code << std::dec << ")\n";
  }
  return false;
}

bool HostScript::Key(const std::string& key) {
  HostView* view = ActiveView("key");
  if (view == nullptr) return false;
  std::uint16_t code = 0;
  if (key.size() == 1) {
    code = static_cast<unsigned char>(key[0]);
  } else {
    try {
      code = static_cast<std::uint16_t>(std::stoul(key));
    } catch (const std::exception&) {
      std::cerr << "key: not a key: " << key << "\n";
      return false;
    }
  }
  const SelectionServerRecord* server = host_.SelectionServers().Find(view->SelectionType());
  if (server == nullptr || server->handleKey == nullptr ||
      !server->handleKey(view->Handle(), view->SelectionData(), code, 0)) {
    std::cerr << "key: the selection did not take the key\n";
    return false;
  }
  return true;
}

bool HostScript::Clipboard(const std::string& folder) {
  for (unsigned format : ClipboardFormats()) {
    out_ << ClipboardFormatName(format) << "\n";
    if (format == kClipboardText) {
      std::string text = ClipboardData(format).value_or("");
      if (const std::size_t end = text.find('\0'); end != std::string::npos) text.resize(end);
      out_ << text << "\n";
    }
  }
  if (!folder.empty()) DumpClipboard(folder);
  return true;
}

bool HostScript::Zones(const std::string& page) {
  HostView* view = ActiveView("zones");
  if (view == nullptr) return false;
  try {
    out_ << DescribeStoredZones(view->Document(), std::stoi(page) - 1);
    return true;
  } catch (const std::exception&) {
  } catch (const HostError&) {
  }
  std::cerr << "zones: no page " << page << "\n";
  return false;
}
