// The event dialog: a turn event or a rewarded occupation request, its text
// and technology changes on the event picture; closing it applies the
// changes (event_apply_changes). The screen lives with the other event
// screens (dialogs/event).
#pragma once

#include "dlg_event.h"
