// The port rules live in trans_route.h; this name is kept for the callers
// that include it.
#pragma once
#include "trans_route.h"
