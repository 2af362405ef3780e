// Opening a file to read that must never hold the reader: a FIFO no one writes would wait at the
// open and at every read, and a device may never end. Only a regular file is read.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

// path open for reading, or null with errno set. The open never waits. A FIFO, socket, device or
// folder there is not read (EINVAL) and stderr says so: "PATH is a FIFO, not a regular file: it is
// not read".
FilePointer OpenRegularFileToRead(const std::string& path);
