// Whether the program is told to end now (a signal that stops it): long work below the host, such
// as a file's write or a bitmap's conversion, looks between its steps and gives up.
#pragma once

// True when the work under way is to be abandoned; null: never. The host answers its stop flag.
extern bool (*gStopRequested)();

// What gStopRequested answers; false while it is null.
bool StopRequested();
