// Writing a file whole or not at all: the bytes go to a temporary file beside the target, which is
// renamed over it only after every byte was written and flushed.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// False when anything failed; the target is then as it was and no temporary file is left.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size);
// The same for bytes given in pieces, written in order.
bool WriteFileAtomically(const std::string& path, std::span<const std::string_view> pieces);

// The same for bytes that come over time: the temporary file is there from construction; Commit
// puts it in the target's place. Without a successful Commit the temporary file goes at
// destruction.
class CAtomicFile {
 public:
  explicit CAtomicFile(const std::string& path);
  ~CAtomicFile();
  CAtomicFile(const CAtomicFile&) = delete;
  CAtomicFile& operator=(const CAtomicFile&) = delete;

  // False once anything failed (the temporary file could not be made, or a write failed).
  bool Append(std::string_view piece);
  // The temporary file, for writers that write it themselves or set its owner and mode before the
  // commit; -1 when it could not be made. It has the mode a new file gets under the umask.
  int Descriptor() const { return fd_; }
  bool Commit();

 private:
  std::string path_;
  std::vector<char> temp_;
  int fd_ = -1;
  bool failed_ = false;
};
