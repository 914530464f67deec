// One unit of a base's garrison lost to a hit: the roll that naval
// bombardment and air strikes on troops share.
#pragma once

// The kinds present decide the odds: combat units are hit first, then
// construction units, then maintenance units; the last construction unit
// and the last maintenance unit are never lost. The lost unit is counted in
// both loss records (this month, whole war) of the base's side. One draw.
void bs_unit_hit(int base);
