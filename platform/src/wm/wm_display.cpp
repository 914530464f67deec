// Display modes: the layer has exactly one, 1024 x 768 at 16 bits per pixel,
// the size of its frame buffer. Switching to it is the front end's desktop
// full screen (the picture scaled with its aspect kept); leaving it gives
// the window back.

#include <cstring>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/win_kernel.h"
#include "platform/win_display.h"
#include "platform/win_user.h"

namespace {

bool g_mode_available = true;

void describe(DEVMODEA& m) {
  const WORD size = m.dmSize;
  std::memset(&m, 0, sizeof m);
  m.dmSize = size ? size : static_cast<WORD>(sizeof m);
  std::memcpy(m.dmDeviceName, "DISPLAY", 8);
  m.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
  m.dmBitsPerPel = 16;
  m.dmPelsWidth = 1024;
  m.dmPelsHeight = 768;
  m.dmDisplayFrequency = 60;
}

}  // namespace

namespace platform {
void set_display_mode_available(bool available) { g_mode_available = available; }
}  // namespace platform

BOOL EnumDisplaySettingsA(LPCSTR, DWORD mode_number, LPDEVMODEA mode) {
  if (!mode || !g_mode_available) return FALSE;
  if (mode_number != 0 && mode_number != ENUM_CURRENT_SETTINGS && mode_number != ENUM_REGISTRY_SETTINGS)
    return FALSE;
  describe(*mode);
  return TRUE;
}

LONG ChangeDisplaySettingsA(LPDEVMODEA mode, DWORD) {
  if (!mode) {
    platform::backend().set_fullscreen(false);
    return DISP_CHANGE_SUCCESSFUL;
  }
  if (!g_mode_available || mode->dmBitsPerPel != 16 || mode->dmPelsWidth != 1024 || mode->dmPelsHeight != 768)
    return DISP_CHANGE_BADMODE;
  platform::backend().set_fullscreen(true);
  return DISP_CHANGE_SUCCESSFUL;
}
