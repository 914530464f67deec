// Display modes of the layer (user32's display settings), in a header of
// their own: only start-up code switches the display.
#pragma once

#include "platform/win_types.h"

// The one display mode of the layer: 1024 x 768 at 16 bits per pixel.
// Full screen is the front end's desktop full screen with the aspect kept;
// leaving it (a null mode) gives the window back.
struct DEVMODEA {
  CHAR dmDeviceName[32];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmDisplayFlags;
  DWORD dmDisplayFrequency;
};
using LPDEVMODEA = DEVMODEA*;

#define ENUM_CURRENT_SETTINGS ((DWORD)-1)
#define ENUM_REGISTRY_SETTINGS ((DWORD)-2)
#define DM_BITSPERPEL 0x00040000
#define DM_PELSWIDTH 0x00080000
#define DM_PELSHEIGHT 0x00100000
#define CDS_UPDATEREGISTRY 0x00000001
#define CDS_FULLSCREEN 0x00000004
#define DISP_CHANGE_SUCCESSFUL 0
#define DISP_CHANGE_FAILED (-1)
#define DISP_CHANGE_BADMODE (-2)

// Mode 0 is the layer's mode; every higher number fails (the end of the
// list). The current and registry settings describe the same mode.
BOOL EnumDisplaySettingsA(LPCSTR device, DWORD mode_number, LPDEVMODEA mode);
// A mode of 1024 x 768 x 16 goes full screen; null (or flags 0 with a null
// mode) goes back to the window. Anything else: DISP_CHANGE_BADMODE.
LONG ChangeDisplaySettingsA(LPDEVMODEA mode, DWORD flags);

namespace platform {
// Test seam: without its display mode the layer enumerates no mode at all
// (EnumDisplaySettingsA fails for mode 0).
void set_display_mode_available(bool available);
}  // namespace platform
