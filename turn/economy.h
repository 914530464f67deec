// The bases' economy: raw materials, factories, repairs and the scheduled
// deliveries, run once a turn from the turn start and the turn advance.
#pragma once

// Turn start: raw material income (not in scenario kind 2) and factory
// production.
void resource_income();
void factory_production();
// Turn advance: construction growth, factory repair, Kwajalein deliveries.
void bs_repair_growth();
void factory_repair();
void kwajalein_supply();
