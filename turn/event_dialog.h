// The event dialog: a turn event or a rewarded occupation request, its text
// and technology changes on the event picture; closing it applies the
// changes (event_apply_changes).
#pragma once

#include "platform/win32.h"

struct EVENT_DATA;

class ClsDlgEvent {
 public:
  explicit ClsDlgEvent(HWND parent) : parent_(parent) {}
  // Shows the record modally and applies its changes; the result (0).
  int Execute(const EVENT_DATA& ev);

 private:
  HWND parent_;
};
