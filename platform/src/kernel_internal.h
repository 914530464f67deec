// Links between the kernel sources of the layer.
#pragma once

#include "platform/win_types.h"

namespace platform {

// Closes a file handle: -1 when `h` is no open file, 0 when closing failed
// (the error is set), 1 when closed.
int close_file_handle(HANDLE h);
bool is_file_handle(HANDLE h);
// The same for mutex handles.
int close_mutex_handle(HANDLE h);

}  // namespace platform
