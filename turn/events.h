// Scenario events.
#pragma once

// After every phase that leaves an odd phase number.
void date_event_think();
// Turn start.
void turn_event_think();
void occupy_event_think();
void occupy_event_fail_chk();
