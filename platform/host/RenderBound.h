// Stopping the host's drawings and readings at once, from a signal handler too: a drawing's parent
// looks at the flag while it waits for its child, a reading between the objects it hands out.
#pragma once

// Stops the drawing under way and every later one until ResumeRendering. Safe in a signal handler.
void StopRendering();
void ResumeRendering();
// True from StopRendering until ResumeRendering: a reading stops too.
bool RenderingStopped();
// Raises kErrReadingStopped when rendering is stopped: a reading checks between the objects it
// hands out, since the procedures may take long over each.
void RaiseIfReadingStopped();
