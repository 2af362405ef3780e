// The files vesk-host writes itself (a document saved under another name, a page's picture, the
// clipboard's and a drop's files), each as a script that writes it into a folder, with the line
// the host says when that file is refused.
#pragma once

#include <string>
#include <vector>

struct HostOutputScript {
  const char* what;
  std::string script;
  const char* name;     // the file's name in the folder
  std::string refusal;  // said when the file is refused for why
};

// Scripts on the document at pdf writing into the folder out; a zone is drawn with the tool where
// the output needs one.
inline std::vector<HostOutputScript> HostOutputScripts(const std::string& pdf,
                                                       const std::string& out,
                                                       const std::string& why) {
  const std::string open = "open " + pdf + "\n";
  const std::string zoned = open + "button QRNC:VeskZoneButton\ndrag 1 50 760 300 650\n";
  return {
      {"a save under another name", open + "save " + out + "/a.pdf\n", "a.pdf",
       "cannot save " + out + "/a.pdf: " + why},
      {"a picture", open + "picture 1 " + out + "/a.png\n", "a.png",
       "cannot write " + out + "/a.png: " + why},
      {"a clipboard file", zoned + "button QRNC:VeskCopyZoneButton\nclipboard " + out + "\n",
       "text.bin", "cannot write " + out + "/text.bin: " + why},
      {"a drop file", zoned + "drop " + out + " get:text\nclick 1 100 700\n", "text.bin",
       "cannot write " + out + "/text.bin: " + why},
  };
}
