// Stand-in until the event dialog's screen exists: nothing is shown, the
// changes are applied as closing the dialog would.
#include "event_dialog.h"
#include "events.h"

int ClsDlgEvent::Execute(const EVENT_DATA& ev) {
  (void)parent_;
  event_apply_changes(ev);
  return 0;
}
