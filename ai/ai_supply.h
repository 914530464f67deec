// The Allied supply transports: every turn end the computer side fills its
// transport-route table along fixed supply chains, each supply base sharing
// its surplus troops, units and ammunition among its destinations; the
// end-of-turn transport (turn/transport_end.h) carries the routes out.
#pragma once

// The chains: per group 18 entries of {source (-1 = none), destinations 1-5
// (-1 = none), destination count, troops kept at the source}. Scenario kind
// 2 uses groups 0 and 1, the other kinds all five.
constexpr int SUPPLY_GROUPS = 5;
constexpr int SUPPLY_ENTRIES = 18;
struct SupplyChain {
  short source;
  short dest[5];
  short count;
  short kept;
};
const SupplyChain& supply_chain_get(int group, int entry);

// Clears one record of the Allied route table: inactive, type 0, source and
// destination 255, the unit counts and goods 0-4 and the first crew slot of
// each group 0.
void trans_clear_af(int record);
// The first free record of the Allied route table, cleared and given the
// source base; -1 when every record is in use.
int trans_pos_get_af(int source);
