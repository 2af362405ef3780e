// Dragging the selected zones' contents out of the page to another program.
#pragma once

#include "platform/hostapi/AcroView.h"

// Drags the zones selected in the page view's document view with copy as the only effect, offering
// for rendering on demand the bitmap for one graphic zone, else the ANSI text and "Rich Text
// Format"; returns when the drag ends. Nothing without a selected zone.
void StartZoneDrag(PageViewHandle pageView);

// Makes the zones' content drag run StartZoneDrag.
void InstallZoneDrag();
