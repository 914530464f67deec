// Diplomacy.
#pragma once

// Turn start, always (also right after a load).
void diplo_renewal();
// Turn start, unless just loaded.
void diplo_event_think();
