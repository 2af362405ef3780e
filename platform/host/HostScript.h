// The commands of vesk-host, one per line: they drive the host and the loaded plug-in as a user
// would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/host/StoredZoneList.h"

class Host;
class HostView;

class HostScript {
 public:
  HostScript(Host& host, std::ostream& out) : host_(host), out_(out) {}

  // False when the command failed or had no effect: it failed itself, the plug-in showed an alert
  // or a message box that asks nothing, or a dialog the command ran came up with no answer or
  // refused a step of one. Each reason goes to stderr as "vesk-host: [PLACE: ]COMMAND: REASON". A
  // command that makes, changes or removes zones prints a line for each. Empty lines and lines
  // starting with '#' do nothing.
  bool Run(const std::string& line, const std::string& place = {});
  // False, with the reason on stderr, when answers given are still waiting for a dialog or a box.
  bool AllAnswersUsed();
  // True once a stop signal (SIGINT, SIGTERM) ended `serve`: the host is to end now.
  bool Stopped() const { return stopped_; }

  static const char* Help();

 private:
  bool Perform(const std::string& command, const std::string& rest);
  bool Fail(const std::string& reason);
  bool CheckPlugInOutcome(std::size_t alerts, std::size_t boxes);
  struct DocumentZones {
    std::uint32_t document;
    std::vector<StoredZone> zones;
  };
  // The active document's zones; nothing without one, or when they cannot be read.
  std::optional<DocumentZones> ActiveZones();
  // Prints a line for each zone made, changed or removed since before; answers how many.
  // The zones read afterwards are kept for the next command when reading them showed nothing.
  std::size_t ReportZoneChanges(const DocumentZones& before);
  bool DragMadeZone(const std::string& arguments, const std::vector<StoredZone>& zones);
  bool Serve(const std::string& place, const std::string& socket);
  bool Open(const std::string& file);
  bool Close();
  bool Save(const std::string& file);
  bool RunItem(const char* kind, const std::string& name);
  bool Answer(const std::string& arguments);
  bool Press(const std::string& command, const std::string& arguments);
  bool Key(const std::string& key);
  std::size_t SelectedCount(HostView& view);
  bool Properties();
  bool Clipboard(const std::string& folder);
  bool Drop(const std::string& arguments);
  bool ReportDrags(std::size_t& drags);
  // The page number given, from 1; nothing, with the reason on stderr, for no page of the view's
  // document.
  std::optional<std::int32_t> PageNumber(HostView& view, const std::string& page);
  bool Zones(const std::string& page);
  bool Page(const std::string& page);
  bool Layout(const std::string& command, const std::string& value);
  bool Picture(const std::string& arguments);
  bool Toolbar();
  HostView* ActiveView();

  Host& host_;
  std::ostream& out_;
  std::string where_;       // "[PLACE: ]COMMAND" of the command running, for its messages
  std::string dropFolder_;  // where the scripted drop target writes what it gets
  bool stopped_ = false;
  // The active document's zones as the last command left them. Nothing runs between two commands,
  // so the next command starts from them instead of reading them again; any other command drops
  // them.
  std::optional<DocumentZones> lastZones_;
};
