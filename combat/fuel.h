// Fuel under the supply rule: what a fleet lacks of heavy oil and aviation
// gasoline, topping it up from a base's stocks ship by ship, and a ship's
// range from the oil it carries.
#pragma once

// Whole base units of heavy oil the task force's ships lack (every started
// thousandth-thousand counts as a unit); 0 when the supply rule is off.
int tf_oil_need(int tf, int side);
// Gasoline the task force's ships lack; 0 when the supply rule is off.
int tf_gas_need(int tf, int side);
int sf_oil_need(int sf, int side);
int sf_gas_need(int sf, int side);

// Fills the fleet's ships from the base in list order; a ship the base can
// no longer afford is skipped. 1 when every ship was filled (or the rule is
// off), 0 on a shortage. The oil routines recompute the fleet range always.
int tf_oil_supply(int tf, int side, int base);
int tf_gas_supply(int tf, int side, int base);
int sf_oil_supply(int sf, int side, int base);
int sf_gas_supply(int sf, int side, int base);

// Recomputes one ship's range from the oil aboard (the full tank when the
// supply rule is off).
void ship_range_set(int side, int ship);
