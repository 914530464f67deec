// File functions on raw handles. file_open and file_check look for a name in
// the program folder first, then in the second search folder.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// Opens `name` for the access that `mode` names ('r'/'R' read, 'w'/'W'
// write, both when both). Read-only opens an existing file; any write
// access creates or truncates. When neither folder has it, a box names the
// second full path and INVALID_HANDLE_VALUE is returned. A mode with neither
// letter returns INVALID_HANDLE_VALUE at once, without a box.
HANDLE file_open(const char* name, const char* mode);
// The same search without the not-found box; a mode with neither letter
// shows "アクセスモード設定異常!!".
HANDLE file_check(const char* name, const char* mode);
// True when the name is found and is not a folder.
bool file_exists(const char* name);
// Reads a little-endian 16-bit value as two single bytes: 1 on success,
// 0 when either read fails or finds no byte.
int file_read_u16(HANDLE file, std::uint16_t* out);
