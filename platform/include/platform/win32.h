// The layer's Windows-shaped API as game code includes it.
#pragma once

#include "platform/win_types.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#if __has_include("platform/win_dialog.h")
#include "platform/win_dialog.h"
#endif
#include "platform/win_ctl.h"
#if __has_include("platform/win_gdi.h")
#include "platform/win_gdi.h"
#endif
#if __has_include("platform/win_text.h")
#include "platform/win_text.h"
#endif
#if __has_include("platform/win_mm.h")
#include "platform/win_mm.h"
#endif
#if __has_include("platform/win_mci.h")
#include "platform/win_mci.h"
#endif
