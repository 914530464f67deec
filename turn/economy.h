// The bases' economy: raw materials, factories, repairs and the fixed
// deliveries.
//
// Once a turn the bases of both sides gather their raw material and their
// factories turn stocks into industrial goods (turn start); construction
// units repair defences, airfields and factories, two Japanese aircraft
// factories grow on a fixed schedule and, in the Kwajalein scenario, the
// island is supplied from home (turn advance). Goods are produced and
// consumed only under the supply rule; every stock stays within 999,999,
// every unit count and the defences within 255.
#pragma once

// Raw-material output into the stocks of every scenario base, and the fixed
// ammunition deliveries to seven Allied bases. Supply rule only; the turn
// start skips it in scenario kind 2.
void resource_income();

// Every scenario factory turns its inputs into goods by its type and
// capacity: aluminium, iron, refinery, synthetic oil, ammunition. Supply
// rule only.
void factory_production();

// Construction units raise a scenario base's defences by their number and
// its airfield by ten each, up to the airfield's maximum.
void bs_repair_growth();

// Damaged factories (capacity below their maximum) are rebuilt by their
// construction units; a Japanese factory needs 100 iron per point under the
// supply rule and tells the player why it cannot be repaired.
void factory_repair();

// The fixed factory growth of the turn advance. Step 1: base 82 grows by the
// factory-growth option on odd turns, base 129 on even turns (raising its
// maximum with it). Step 2: the Allied home bases 165-169 get their new
// capacities at turns 180 and 360 (never in scenario kind 2).
void plant_capacity_growth(int step);

// Scenario kind 2, while Japan holds Kwajalein (base 27): the ready aircraft
// of bases 82 and 129 fly in, every fifth turn a load of supplies arrives,
// and the undamaged ships of bases 141, 128, 28 and 81 are moved there.
void kwajalein_supply();
