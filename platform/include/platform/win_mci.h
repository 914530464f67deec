// The media control interface: the command messages, flags, parameter
// blocks and error codes of mciSendCommandA that the game uses, with the
// documented values and layouts. Devices are MPEG movies ("mpegvideo",
// also for any other video type) and wave sounds ("waveaudio"); the layer
// decodes them and plays the picture into the device's window and the sound
// through its mixer. Time is in milliseconds. Playback advances on the
// layer's clock while the program's message loop runs (a thread timer), so
// on the virtual clock a clip plays to its end at once when the loop idles.
#pragma once

#include "platform/win_types.h"

using MCIERROR = DWORD;
using MCIDEVICEID = UINT;

#define MCI_ALL_DEVICE_ID (static_cast<MCIDEVICEID>(-1))

// Commands.
#define MCI_OPEN 0x0803u
#define MCI_CLOSE 0x0804u
#define MCI_PLAY 0x0806u
#define MCI_SEEK 0x0807u
#define MCI_STOP 0x0808u
#define MCI_PAUSE 0x0809u
#define MCI_STATUS 0x0814u
#define MCI_WINDOW 0x0841u
#define MCI_PUT 0x0842u
#define MCI_WHERE 0x0843u
#define MCI_RESUME 0x0855u

// Flags of every command.
#define MCI_NOTIFY 0x00000001u
#define MCI_WAIT 0x00000002u
#define MCI_FROM 0x00000004u
#define MCI_TO 0x00000008u

// MCI_OPEN.
#define MCI_OPEN_SHAREABLE 0x00000100u
#define MCI_OPEN_ELEMENT 0x00000200u
#define MCI_OPEN_ALIAS 0x00000400u
#define MCI_OPEN_TYPE 0x00002000u
#define MCI_DGV_OPEN_WS 0x00010000u
#define MCI_DGV_OPEN_PARENT 0x00020000u

// MCI_SEEK.
#define MCI_SEEK_TO_START 0x00000100u
#define MCI_SEEK_TO_END 0x00000200u

// MCI_STATUS.
#define MCI_STATUS_ITEM 0x00000100u
#define MCI_STATUS_LENGTH 0x00000001u
#define MCI_STATUS_POSITION 0x00000002u
#define MCI_STATUS_MODE 0x00000004u
#define MCI_MODE_NOT_READY 524u
#define MCI_MODE_STOP 525u
#define MCI_MODE_PLAY 526u
#define MCI_MODE_PAUSE 529u

// MCI_WHERE and MCI_PUT: rectangles are {left, top, width, height}.
#define MCI_DGV_RECT 0x00010000u
#define MCI_DGV_WHERE_SOURCE 0x00020000u
#define MCI_DGV_WHERE_DESTINATION 0x00040000u
#define MCI_DGV_PUT_SOURCE 0x00020000u
#define MCI_DGV_PUT_DESTINATION 0x00040000u

// MCI_WINDOW.
#define MCI_DGV_WINDOW_HWND 0x00010000u
#define MCI_DGV_WINDOW_STATE 0x00040000u
#define MCI_ANIM_WINDOW_ENABLE_STRETCH 0x00100000u
#define MCI_ANIM_WINDOW_DISABLE_STRETCH 0x00200000u

// The completion notice: posted to the callback window with the flag in
// wParam and the device in lParam.
#define MM_MCINOTIFY 0x03B9u
#define MCI_NOTIFY_SUCCESSFUL 0x0001u
#define MCI_NOTIFY_SUPERSEDED 0x0002u
#define MCI_NOTIFY_ABORTED 0x0004u
#define MCI_NOTIFY_FAILURE 0x0008u

// Errors.
#define MCIERR_BASE 256u
#define MCIERR_INVALID_DEVICE_ID (MCIERR_BASE + 1u)
#define MCIERR_UNRECOGNIZED_COMMAND (MCIERR_BASE + 5u)
#define MCIERR_HARDWARE (MCIERR_BASE + 6u)
#define MCIERR_INVALID_DEVICE_NAME (MCIERR_BASE + 7u)
#define MCIERR_OUT_OF_MEMORY (MCIERR_BASE + 8u)
#define MCIERR_DEVICE_OPEN (MCIERR_BASE + 9u)
#define MCIERR_CANNOT_LOAD_DRIVER (MCIERR_BASE + 10u)
#define MCIERR_MISSING_PARAMETER (MCIERR_BASE + 17u)
#define MCIERR_UNSUPPORTED_FUNCTION (MCIERR_BASE + 18u)
#define MCIERR_FILE_NOT_FOUND (MCIERR_BASE + 19u)
#define MCIERR_DEVICE_NOT_READY (MCIERR_BASE + 20u)
#define MCIERR_INTERNAL (MCIERR_BASE + 21u)
#define MCIERR_OUTOFRANGE (MCIERR_BASE + 26u)
#define MCIERR_FLAGS_NOT_COMPATIBLE (MCIERR_BASE + 28u)
#define MCIERR_DEVICE_TYPE_REQUIRED (MCIERR_BASE + 31u)
#define MCIERR_DUPLICATE_ALIAS (MCIERR_BASE + 33u)
#define MCIERR_INVALID_FILE (MCIERR_BASE + 40u)
#define MCIERR_NULL_PARAMETER_BLOCK (MCIERR_BASE + 41u)
#define MCIERR_NO_WINDOW (MCIERR_BASE + 90u)

#pragma pack(push, 1)
struct MCI_GENERIC_PARMS {
  DWORD_PTR dwCallback;
};
struct MCI_OPEN_PARMSA {
  DWORD_PTR dwCallback;
  MCIDEVICEID wDeviceID;
  LPCSTR lpstrDeviceType;
  LPCSTR lpstrElementName;
  LPCSTR lpstrAlias;
};
// The digital-video form, with the parent window (MCI_DGV_OPEN_PARENT).
struct MCI_DGV_OPEN_PARMSA {
  DWORD_PTR dwCallback;
  MCIDEVICEID wDeviceID;
  LPCSTR lpstrDeviceType;
  LPCSTR lpstrElementName;
  LPCSTR lpstrAlias;
  DWORD dwStyle;
  HWND hWndParent;
};
struct MCI_PLAY_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwFrom;
  DWORD dwTo;
};
struct MCI_SEEK_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwTo;
};
struct MCI_STATUS_PARMS {
  DWORD_PTR dwCallback;
  DWORD_PTR dwReturn;
  DWORD dwItem;
  DWORD dwTrack;
};
struct MCI_DGV_RECT_PARMS {
  DWORD_PTR dwCallback;
  RECT rc;
};
using MCI_DGV_WHERE_PARMS = MCI_DGV_RECT_PARMS;
using MCI_DGV_PUT_PARMS = MCI_DGV_RECT_PARMS;
struct MCI_DGV_WINDOW_PARMSA {
  DWORD_PTR dwCallback;
  HWND hWnd;
  UINT nCmdShow;
  LPCSTR lpstrText;
};
#pragma pack(pop)

// Sends a command to a device (MCI_OPEN: to none, the new device's id is
// written into the parameter block). MCI_CLOSE takes MCI_ALL_DEVICE_ID.
// With MCI_NOTIFY the callback window (low word of dwCallback as a window
// handle) receives MM_MCINOTIFY when the command completes: at once for
// most commands, at the end of the clip for MCI_PLAY; a stop or another play
// aborts or supersedes a pending notice.
MCIERROR mciSendCommandA(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR param);
// The device opened under the alias (case-insensitive), 0 when none.
MCIDEVICEID mciGetDeviceIDA(LPCSTR alias);
// The text of an error (cut to `length` with its zero); FALSE for an
// unknown code, which gets a general text.
BOOL mciGetErrorStringA(MCIERROR error, LPSTR text, UINT length);
