// The Windows-shaped layer as game code includes it.
#pragma once

#include "platform/win_types.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
