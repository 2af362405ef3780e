/*
 * Derives the plug-in's folders from its module path and the registry, and joins file names onto
 * them. A fixed-size buffer is written only when the whole result and its terminator fit;
 * otherwise it is left empty.
 */
#include "plugin/shell/PlugInPaths.h"

#include <cstring>

#include "platform/win/PathSplit.h"
#include "platform/win/Registry.h"

std::string ModuleFolderOf(const std::string& modulePath) {
  const PathParts parts = SplitPath(modulePath);
  std::string folder = parts.folder;
  // Example: drive "C:" and folder "\Plugins\" give "C:\Plugins".
  if (!folder.empty()) folder.pop_back();
  return parts.drive + folder;
}

void ReadInstallFolder(const char* company, const char* product, char* folder, std::size_t size) {
  folder[0] = '\0';
  const std::string key = std::string("SOFTWARE\\") + company + "\\" + product + "\\Paths";
  const std::optional<RegistryValue> value =
      ReadRegistryValue(RegistryRoot::LocalMachine, key, "Install");
  if (!value || value->type != kRegString) return;
  // The text up to its first zero byte; a value that fills the buffer has no room for the
  // terminator.
  const auto* bytes = value->data.data();
  const std::size_t length = strnlen(reinterpret_cast<const char*>(bytes), value->data.size());
  // Example: a 20-character value needs 21 bytes, so it is rejected when size is 20 or less.
  if (length >= size) return;
  std::memcpy(folder, bytes, length);
  folder[length] = '\0';
}

bool MakeCMapFolder(const char* moduleFolder, char* cmapFolder, std::size_t size) {
  cmapFolder[0] = '\0';
  const char* match = std::strstr(moduleFolder, "ACROBAT/");
  if (match == nullptr) return false;
  // Example: "C:/Apps/ACROBAT/plug_ins" gives "C:/Apps/Resource/Cmap".
  const std::string result = std::string(moduleFolder, match) + "Resource/Cmap";
  if (result.size() >= size) return false;
  std::memcpy(cmapFolder, result.c_str(), result.size() + 1);
  return true;
}

std::string InstallFile(const char* folder, const char* name) {
  if (folder == nullptr || folder[0] == '\0') return {};
  return std::string(folder) + "/" + name;
}
