// The host's stop flag, set from a signal handler too when the host is to end: a drawing's parent
// looks at it while it waits for its child, a reading between the objects it hands out, a save and
// a write while they wait.
#pragma once

// Stops the drawing under way and every later one until ResumeRendering. Safe in a signal handler.
void StopRendering();
void ResumeRendering();
// True from StopRendering until ResumeRendering: a reading stops too.
bool RenderingStopped();
// Raises kErrReadingStopped when rendering is stopped: a reading checks between the objects it
// hands out, since the procedures may take long over each.
void RaiseIfReadingStopped();
