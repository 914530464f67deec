// The battle screens the innings open. Each is fought synchronously inside
// its modal screen and writes its outcome straight into the tables; when
// the call returns the battle is over. The land, submarine, fleet and
// bombardment screens are in battle_screens.cpp, the air battles' in
// air_screens.cpp.
#pragma once

// Land battle of land order `slot` of `side`.
void WindowBAT05(int slot, int side);
// Naval bombardment of `base` by task force `fleet` of `side`.
void WindowBAT17(int fleet, int base, int side);
// Submarine battle: submarine fleet `sf` of `sf_side` attacks fleet `tf` of
// the other side.
void WindowBAT07(int tf, int sf, int sf_side);
// Fleet battle between fleet `a` of `side_a` and fleet `b` of the other
// side.
void WindowBAT08(int a, int b, int side_a);

// Air strike of `formation` of `side` on task force `fleet` at sea.
void WindowBAT06(int formation, int fleet, int side);
// Air strikes of `formation` of `side` on a base: the airfield, the ground
// units, the ships in port, the factories and the defences.
void WindowBAT10(int formation, int base, int side);
void WindowBAT11(int formation, int base, int side);
void WindowBAT12(int formation, int base, int side);
void WindowBAT13(int formation, int base, int side);
void WindowBAT14(int formation, int base, int side);
// Interception of the raiding `formation` by `interceptors`, both formation
// numbers; `side` is the intercepting side. The code (126 over a fleet, 127
// over a base) is accepted and not used.
void WindowBAT15(int interceptors, int formation, int code, int side);
