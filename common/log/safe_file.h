// Opening the files the library reads and writes: never blocking (a FIFO in
// place of a file), never through a symbolic link in the last component, and
// only regular files of the process's user.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <string>

#include "common/errors/error.h"

namespace quorin::common::log {

// Who may own a file that is opened.
enum class FileOwner {
  Self,        // the process's effective user
  SelfOrRoot,  // also root: files installed for the process to read
};

// Opens an existing file with flags (O_RDONLY, O_WRONLY | O_APPEND ...); fails
// unless it is a regular file of owner.
Result<int> OpenRegularFile(const std::string& path, int flags, FileOwner owner = FileOwner::Self);

// Creates path readable and writable by the owner only, or opens it when it
// exists as a regular file of the process's user (its mode narrowed to 0600).
// flags adds O_TRUNC, O_APPEND or O_EXCL to O_WRONLY | O_CREAT.
Result<int> CreatePrivateFile(const std::string& path, int flags = O_TRUNC);

// The whole content of a regular file of the process's user or root; a file
// larger than maxBytes is refused.
Result<std::string> ReadRegularFile(const std::string& path, size_t maxBytes);

}  // namespace quorin::common::log
