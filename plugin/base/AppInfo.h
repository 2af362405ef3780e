// The branding record: product name, version text and company names of the build, read from the
// plug-in module's data resource "APPINFO".
#pragma once

#include "platform/win/ResourceModule.h"

struct AppInfo {
  char leading[16];
  char productName[32];
  char versionText[32];
  char companyName[32];
  char companyFullName[32];
};
static_assert(sizeof(AppInfo) == 144);

extern AppInfo gAppInfo;

// Copies bytes 16-159 of the resource into the record and makes every text end within its field;
// answers 1. A missing resource, or one shorter than 160 bytes, zeroes the record and answers 0.
int LoadAppInfo(ModuleHandle module, AppInfo* record);
