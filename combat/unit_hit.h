// One unit of a base's garrison lost to a hit: the roll that naval
// bombardment and air strikes on troops share.
#pragma once

// The kinds present decide the odds: combat units are hit first, then
// construction units, then maintenance units; the last construction unit
// and the last maintenance unit are never lost. The lost unit is counted in
// both loss records (this month, whole war) of the base's side. One draw.
void bs_unit_hit(int base);

// One parked aircraft of the base destroyed by a hit (shelling, airfield
// bombs): of n stacks holding a type, the stack rand() % n in list order,
// then one of its seven counts drawn by rand() % 7 until one holds an
// aircraft. The aircraft counts in both loss records of the base's side
// under its type's category; an emptied stack is freed and the base's
// stacks packed. A stack holding a type but no aircraft is freed at once,
// without drawing for a count. Returns n (0: nothing was there to hit).
int bs_ac_hit(int base);
