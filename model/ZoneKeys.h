// The keys of a zone's dictionary that readers below the plug-in use, and their codes.
#pragma once

constexpr const char* kKeyResolution = "Resolution";
constexpr const char* kKeyCustomRes = "CustomRes";
constexpr const char* kKeyColorDepth = "ColorDepth";

enum ResolutionCode { RES_ZOOM = 0, RES_100 = 1, RES_200 = 2, RES_300 = 3, RES_CUSTOM = 4 };
enum ColorDepthCode { DEPTH_1 = 0, DEPTH_4 = 1, DEPTH_8 = 2, DEPTH_24 = 3 };
