// The folders init derives: the plug-in's own folder, the install folder from the registry and the
// CMap folder beside the host's.
#pragma once

#include <cstddef>
#include <string>

// Drive and folder of the path, without the trailing separator.
std::string ModuleFolderOf(const std::string& modulePath);

// The string value "Install" of HKLM\SOFTWARE\<company>\<product>\Paths into folder (size bytes):
// only a string value that ends within the buffer counts; otherwise folder is empty.
void ReadInstallFolder(const char* company, const char* product, char* folder, std::size_t size);

// The module folder with everything from "ACROBAT/" (case-sensitive) on replaced by
// "Resource/Cmap"; false, leaving cmapFolder empty, when there is no such part or the result would
// not fit the buffer.
bool MakeCMapFolder(const char* moduleFolder, char* cmapFolder, std::size_t size);

// folder + "/" + name; empty when the folder is empty, so no file at the root is ever used.
std::string InstallFile(const char* folder, const char* name);
