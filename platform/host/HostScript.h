// The commands of vesk-host, one per line: they drive the host and the loaded plug-in as a user would.
#pragma once

#include <ostream>
#include <string>

class Host;
class HostView;

class HostScript {
 public:
  HostScript(Host& host, std::ostream& out) : host_(host), out_(out) {}

  // False, with a reason on stderr, when the command failed or is not known. Empty lines and lines
  // starting with '#' do nothing.
  bool Run(const std::string& line);

  static const char* Help();

 private:
  bool Open(const std::string& file);
  bool Close();
  bool Save(const std::string& file);
  bool Answer(const std::string& arguments);
  bool Press(const std::string& command, const std::string& arguments);
  bool Key(const std::string& key);
  bool Properties();
  bool Clipboard(const std::string& folder);
  bool Zones(const std::string& page);
  HostView* ActiveView(const char* command);

  Host& host_;
  std::ostream& out_;
};
