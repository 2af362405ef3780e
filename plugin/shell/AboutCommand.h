// The About command: the splash picture, then the About box filled from the branding record and the
// plug-in file's version block.
#pragma once

// Fills gShowAboutBox and makes the plug-in file's version block readable by its path (the module
// path must be known).
void InstallAboutBox();

void RunAboutBox();
