// Strength sums and technology factors the air-combat arithmetic needs.
// The full versions live with the other strength sums and replace these
// stand-in bodies.
#pragma once

// The side's factor of a technology, in tenths (10 = x 1.0). Stand-in: 10.
int tech_level_value(int kind, int side);
// Anti-aircraft sum of a task force's ships with their damage-state
// factors, truncated per ship. Stand-in: 0.
int tf_aa_get(int tf, int side);
