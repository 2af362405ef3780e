#include "platform/host/HostScript.h"

#include <iostream>
#include <sstream>

#include "platform/host/DdeServe.h"
#include "platform/host/Host.h"
#include "platform/mfc/DialogDriver.h"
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

bool HostScript::Close() {
  HostView* view = host_.Views().Active();
  if (view == nullptr) {
    std::cerr << "close: no document is open\n";
    return false;
  }
  host_.Views().Close(*view);
  return true;
}

bool HostScript::Save(const std::string& file) {
  HostView* view = host_.Views().Active();
  if (view == nullptr) {
    std::cerr << "save: no document is open\n";
    return false;
  }
  try {
    view->Document().Save(file.empty() ? view->Document().FileName() : file);
    return true;
  } catch (const HostError& error) {
    std::cerr << "save: failed (error " << std::hex << error.code << std::dec << ")\n";
    return false;
  }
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
