// Files read whole and kept: tables that every game load reads again.
#pragma once

#include <cstddef>

// Reads exactly `size` bytes from the start of the file at `path` into
// `out`: throws code 0 when the file cannot be opened and code 1 when it is
// shorter (or fails), leaving `out` as it was. The bytes are kept with the
// file's identity, and a later read of a file that still has it copies them
// without opening the file (tables loaded again at every game load).
void kv_read_whole_kept(const char* path, void* out, std::size_t size);
