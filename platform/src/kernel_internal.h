// Links between the kernel sources of the layer.
#pragma once

#include <sys/stat.h>

#include "platform/host.h"
#include "platform/win_types.h"

namespace platform {

// Closes a file handle: -1 when `h` is no open file, 0 when closing failed
// (the error is set), 1 when closed.
int close_file_handle(HANDLE h);
bool is_file_handle(HANDLE h);
// The same for mutex handles.
int close_mutex_handle(HANDLE h);

// resolve_path, which also gives the file's status when it exists (a path
// that resolves to no file leaves `st` undefined).
ResolvedPath resolve_path_stat(const char* game_path, struct stat& st);

}  // namespace platform
