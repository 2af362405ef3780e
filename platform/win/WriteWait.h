// A write into a FIFO or a device waits for its reader only so long: a reader that takes nothing
// for the budget fails the write, and a stop (a signal ending the program) abandons it sooner.
#pragma once

#include <chrono>

// The longest a write waits for its reader to take a byte; null: 30 seconds. The host answers its
// render budget.
extern std::chrono::milliseconds (*gWriteWaitBudget)();

// Waits until fd, opened without blocking, takes more bytes: 0, kErrorReaderStopped once the
// budget passed, EINTR once a stop is requested (StopRequested), or poll's errno.
int WaitUntilWritable(int fd);
