// Internal errors of the campaign tables.
//
// A broken list or an impossible ship kind is shown in a message box
// captioned "ERROR" whose text begins with the source file's name and line,
// and processing goes on as the caller decides. Some texts also go to the
// debugger output.
#pragma once

// The file name part of a source path.
constexpr const char* model_src_name(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') name = p + 1;
  return name;
}
#define MODEL_SRC model_src_name(__FILE__)

// Shows the formatted text in a box captioned "ERROR".
void model_error_box(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Writes the formatted text to the debugger output.
void model_debug_out(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
