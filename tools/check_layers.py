#!/usr/bin/env python3
"""Checks that every quoted include of the C++ sources under ROOT keeps the layers.

Usage: check_layers.py ROOT. Each source file belongs to the area of its folder; an include names a
header by its path from the root, and its area must be one that the including area may use. Prints
each include that breaks a rule as FILE:LINE: "HEADER": REASON, and exits 1 when there is one.

Layers, bottom to top (an area uses its own headers and those of the areas below it; resources
only ui and plugin use):
  platform/win, then platform/hostapi and platform/mfc   the system's facilities and the host API
  resources, cmapextract (on platform/win only)            resource tables; the CMap extractor
  model
  reader, layout
  filters
  ui, then plugin                                         dialogs and the plug-in itself
Inside plugin, bottom to top: plugin/base (preferences, messages, globals, the document manager),
plugin/zones, plugin/extract, plugin/automation, and plugin/shell, which starts the plug-in and wires
the others together; each includes the sub-folders below it and what plugin may use.
The class-library stand-in (platform/mfc) is windows and dialogs: only ui and plugin use it. The
viewer stand-in (platform/host) is a program that loads the plug-in: no part of the system includes
it; tests, benchmarks and fuzz targets drive the plug-in through it. Its drawing program
(platform/host/draw) uses platform/host alone.
"""
import os
import re
import sys

WIN, HOSTAPI, MFC, HOST = "platform/win", "platform/hostapi", "platform/mfc", "platform/host"
DRAW = "platform/host/draw"
SYSTEM = ["model", "reader", "layout", "filters", "ui", "plugin", "resources", "cmapextract"]
PLATFORM = [WIN, HOSTAPI, MFC, HOST]
# The plug-in's sub-folders, top first.
PLUGIN = ["plugin/shell", "plugin/automation", "plugin/extract", "plugin/zones", "plugin/base"]
BELOW_PLUGIN = ["ui", "filters", "reader", "layout", "model", "resources", MFC, HOSTAPI, WIN]

# The areas each area may include, itself among them.
RULES = {
    WIN: [WIN],
    HOSTAPI: [HOSTAPI, WIN],
    MFC: [MFC, WIN],
    "resources": ["resources", WIN],
    "cmapextract": ["cmapextract", WIN],
    "model": ["model", HOSTAPI, WIN],
    "reader": ["reader", "model", HOSTAPI, WIN],
    "layout": ["layout", "model", HOSTAPI, WIN],
    "filters": ["filters", "reader", "layout", "model", HOSTAPI, WIN],
    "ui": ["ui", "filters", "reader", "layout", "model", "resources", MFC, HOSTAPI, WIN],
    **{folder: PLUGIN[i:] + BELOW_PLUGIN for i, folder in enumerate(PLUGIN)},
    HOST: [HOST, MFC, HOSTAPI, WIN],
    # The drawing program shares with the host only what they say to each other and the engine's
    # allocator.
    DRAW: [DRAW, HOST],
    # Build-time generators run parts of the system, never the plug-in.
    "tools": ["filters", "reader", "layout", "model", "resources", HOSTAPI, WIN],
    "bench": ["bench", "tests/support"] + SYSTEM + PLATFORM,
    "fuzz": ["fuzz", "tests/support"] + SYSTEM + PLATFORM,
    "tests": ["tests"] + SYSTEM + PLATFORM,
}

# Single includes allowed across the layers, each with its reason.
EXCEPTIONS = {
    # "--version" names the build as the plug-in names itself: from the plug-in module's branding
    # resource, read by the plug-in's own reader of it.
    ("platform/host/ProgramVersion.cpp", "plugin/base/AppInfo.h"),
    ("platform/host/ProgramVersion.cpp", "resources/VeskResources.h"),
    # The zones listing reads stored zones by the names the plug-in stores their keys under; the
    # header names keys and codes only and needs nothing of the model's code.
    ("platform/host/StoredZoneList.cpp", "model/ZoneKeys.h"),
}

SOURCE = re.compile(r".*\.(h|hpp|c|cc|cpp)$")
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')


def area_of(path):
    """The area a path from the root lies in: the longest rule whose folder holds it, or None."""
    folders = [area for area in RULES if path.startswith(area + "/")]
    return max(folders, key=len) if folders else None


def allowed(area, path, header):
    return (any(header.startswith(folder + "/") for folder in RULES[area])
            or (path, header) in EXCEPTIONS)


def sources(root):
    """The C and C++ files under root, but those of build folders, out/ and hidden folders."""
    for folder, subfolders, files in os.walk(root):
        top = os.path.samefile(folder, root)
        subfolders[:] = sorted(name for name in subfolders if not name.startswith(".")
                               and not (top and (name.startswith("build") or name == "out")))
        for name in sorted(files):
            if SOURCE.match(name):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def faults(root, path):
    area = area_of(path)
    if area is None:
        yield 0, "no layer rule for this folder"
        return
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            if "/" not in header:
                yield number, f'"{header}": name a header by its path from the root'
            elif not allowed(area, path, header):
                yield number, f'"{header}": {area} may not include {header.rsplit("/", 1)[0]}'


def main():
    if len(sys.argv) != 2:
        print("usage: check_layers.py ROOT", file=sys.stderr)
        return 2
    root = sys.argv[1]
    count = 0
    for path in sources(root):
        for number, fault in faults(root, path):
            print(f"{path}:{number}: {fault}")
            count += 1
    if count:
        print(f"{count} include(s) break the layers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
