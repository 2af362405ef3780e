// What vesk-host and its drawing program print to stderr never holds them: where stderr is a pipe
// that stays full, what does not fit is lost rather than waited for, so that a reader that stops
// reading (or never reads) costs messages, never an answer or the end at a stop signal.
#pragma once

// Where stderr is a pipe or FIFO, opens it again as a description of this process's own that does
// not wait (a shell's "2>&1" shares stdout's, which must still wait) and puts it at stderr, which
// the programs this one starts inherit. The stdio stream stderr and std::cerr then write a line at
// a time, waiting for room at most half a second, and not at all while the pipe stayed full since
// the last line lost; a signal ends the wait. Call once, at the program's start, before any thread.
void LetStderrDropWhenFull();
