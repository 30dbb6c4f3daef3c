// The calls on files whose failure a save handles, in a table a test may
// change to fail one step of a save, or to move the folder under it: the
// kernel's call filters can neither make a write short nor tell the folder's
// sync from the file's, or the first try of a name from the next. Every name
// a save passes is one in its folder, opened once at its start.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

struct FileCalls {
  int (*openat)(int folder, const char* path, int flags, mode_t mode);
  int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
  ssize_t (*write)(int fd, const void* bytes, size_t count);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*renameat)(int fromFolder, const char* from, int toFolder, const char* to);
  int (*fstat)(int fd, struct stat* st);
  int (*fstatat)(int folder, const char* path, struct stat* st, int flags);
  int (*unlinkat)(int folder, const char* path, int flags);
};

// The system's calls, unless a test has put others in.
FileCalls& SaveCalls();

}  // namespace platform
