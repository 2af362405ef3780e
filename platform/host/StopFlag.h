// The host's stop flag, set (from a signal handler too) when the host is to end. Whatever may take
// long looks at it and gives up: a drawing and the hand-over of what it lacks, an opening, a page's
// reading between the objects it hands out, a save waiting for its folder's lock, and, through the
// hooks of platform/win, a write waiting for its reader and the plug-in's bitmap conversion.
#pragma once

// Sets the flag until ClearHostStop. Safe in a signal handler.
void RequestHostStop();
void ClearHostStop();
// True from RequestHostStop until ClearHostStop.
bool HostStopRequested();
// Raises kErrReadingStopped once a stop was requested: a reading checks between the objects it
// hands out, since the procedures may take long over each.
void RaiseIfHostStopped();
