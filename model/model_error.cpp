/*
 * Formats printf-style messages into a fixed buffer for a message box or the debugger.
 */
#include "model_error.h"

#include <cstdarg>
#include <cstdio>

#include "platform/win32.h"

void model_error_box(const char* fmt, ...) {
  char text[512];
  va_list ap;
  va_start(ap, fmt);
  // Text beyond 511 characters is cut off, still terminated.
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  MessageBoxA(nullptr, text, "ERROR", MB_OK);
}

void model_debug_out(const char* fmt, ...) {
  char text[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  OutputDebugStringA(text);
}
