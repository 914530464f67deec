/*
 * Turns a fixed table of supply chains into transport routes for the Allied bases. trans_think_af
 * walks the chains, splits what a source base holds above a floor over its destinations and writes
 * one record per destination into campaign().supply_route. Each record is claimed through
 * trans_pos_get_af, which empties it with trans_clear_af first. Nothing is taken off the source
 * base here; the routes only state the amounts.
 */
#include "ai_supply.h"

#include "campaign_state.h"
#include "think.h"
#include "transcript.h"

namespace {

constexpr short N = -1;

// Group 0 holds no entries. Entry 3 of group 2 names a second destination
// (133) beyond its count of 1; only counted destinations are served.
const SupplyChain kChains[SUPPLY_GROUPS][SUPPLY_ENTRIES] = {
    {},
    {{15, {45, N, N, N, N}, 1, 50},
     {45, {66, N, N, N, N}, 1, 50},
     {66, {121, N, N, N, N}, 1, 50},
     {18, {117, 37, 143, 149, 44}, 5, 50},
     {149, {43, N, N, N, N}, 1, 50},
     {41, {108, 31, N, N, N}, 2, 50},
     {108, {136, N, N, N, N}, 1, 50},
     {136, {24, N, N, N, N}, 1, 50},
     {24, {92, N, N, N, N}, 1, 50}},
    {{131, {21, N, N, N, N}, 1, 30},
     {21, {73, 9, N, N, N}, 2, 20},
     {73, {0, 133, N, N, N}, 1, 15},
     {0, {145, N, N, N, N}, 1, 20},
     {145, {102, N, N, N, N}, 1, 14},
     {102, {35, 53, N, N, N}, 2, 10},
     {35, {42, N, N, N, N}, 1, 20},
     {53, {115, N, N, N, N}, 1, 2},
     {115, {50, N, N, N, N}, 1, 20},
     {9, {107, N, N, N, N}, 1, 10}},
    {{8, {13, N, N, N, N}, 1, 30},
     {13, {70, N, N, N, N}, 1, 30},
     {70, {88, 89, N, N, N}, 2, 30},
     {88, {54, N, N, N, N}, 1, 20},
     {54, {94, 60, N, N, N}, 2, 30},
     {94, {7, 77, N, N, N}, 2, 50},
     {7, {12, N, N, N, N}, 1, 20},
     {12, {123, N, N, N, N}, 1, 50},
     {123, {51, N, N, N, N}, 1, 15},
     {51, {118, N, N, N, N}, 1, 20},
     {118, {58, 5, N, N, N}, 2, 20},
     {58, {109, N, N, N, N}, 1, 20},
     {89, {72, N, N, N, N}, 1, 20},
     {72, {97, N, N, N, N}, 1, 20},
     {97, {51, N, N, N, N}, 1, 30},
     {60, {97, N, N, N, N}, 1, 20},
     {77, {74, N, N, N, N}, 1, 20},
     {74, {97, N, N, N, N}, 1, 20}},
    {{56, {47, N, N, N, N}, 1, 40},
     {47, {29, 34, N, N, N}, 2, 30},
     {29, {48, 84, N, N, N}, 2, 20},
     {48, {101, 22, N, N, N}, 2, 20},
     {101, {52, 83, N, N, N}, 2, 25},
     {52, {113, N, N, N, N}, 1, 20},
     {83, {46, N, N, N, N}, 1, 30}},
};

// Entries past a group's list are zero-filled; they count as none.
bool entry_used(const SupplyChain& e) { return e.count > 0 && e.source >= 0; }

// Rounds up for a >= 0 and b > 0: ceil_div(7, 2) is 8 / 2 = 4.
int ceil_div(int a, int b) { return (a + b - 1) / b; }

}  // namespace

const SupplyChain& supply_chain_get(int group, int entry) {
  // Static, so the returned reference stays valid; its count of 0 makes it read as an unused
  // entry.
  static const SupplyChain none{N, {N, N, N, N, N}, 0, 0};
  if (group < 0 || group >= SUPPLY_GROUPS || entry < 0 || entry >= SUPPLY_ENTRIES) return none;
  return kChains[group][entry];
}

void trans_clear_af(int record) {
  if (record < 0 || record >= TRANS_ROUTE_MAX) return;
  TRANS_ROUTE& r = campaign().supply_route[record];
  r.in_use = 0;
  r.land_slot = 0;
  // Base 0 is a real base in the chains, so an empty end is 255, not 0.
  r.from = 255;
  r.to = 255;
  for (int k = 0; k < 3; ++k) r.troops[k] = 0;
  for (int g = 0; g < 5; ++g) r.goods[g] = 0;
  r.fighter_crew[0] = 0;
  r.bomber_crew[0] = 0;
}

int trans_pos_get_af(int source) {
  for (int i = 0; i < TRANS_ROUTE_MAX; ++i) {
    // The record found is still marked free on return: the caller must set in_use before asking
    // again, or it gets the same record.
    if (campaign().supply_route[i].in_use != 0) continue;
    trans_clear_af(i);
    campaign().supply_route[i].from = static_cast<u8>(source);
    return i;
  }
  return -1;
}

void trans_think_af() {
  CampaignState& c = campaign();
  // Group 0 is empty, so scenario kind 2 runs the chains of group 1 alone.
  const int groups = c.date.scn_kind == 2 ? 2 : SUPPLY_GROUPS;
  for (int g = 0; g < groups; ++g)
    for (int e = 0; e < SUPPLY_ENTRIES; ++e) {
      const SupplyChain& ch = kChains[g][e];
      if (!entry_used(ch) || ch.source >= BASE_MAX || !base_in_scenario(ch.source, -1)) continue;
      // entry_used has ensured a count of at least 1, so the divisions by k below cannot divide by
      // zero.
      const int k = ch.count > 5 ? 5 : ch.count;
      // One counted destination held by nation 0 drops the whole entry; its share is not spread
      // over the others.
      bool lost = false;
      for (int d = 0; d < k; ++d)
        if (ch.dest[d] < 0 || ch.dest[d] >= BASE_MAX || c.base[ch.dest[d]].nation == 0) lost = true;
      if (lost) continue;

      const BS_DATA& src = c.base[ch.source];
      const int troops = src.troops[0];
      const int construction = src.troops[1];
      const int maintenance = src.troops[2];
      const int ammo = src.stock[GOODS_AMMO];
      // Shares are worked out once, so all destinations get the same. With 120 troops, 50 kept and
      // two destinations, each gets 70 / 2 = 35.
      const int t = troops > ch.kept ? (troops - ch.kept) / k : 0;
      const int cu = construction > 5 ? ceil_div(construction - 5, k) : 0;
      const int mu = maintenance > 5 ? ceil_div(maintenance - 5, k) : 0;
      const int a = ammo > 1000 ? (ammo - 1000) / k : 0;

      for (int d = 0; d < k; ++d) {
        const int rec = trans_pos_get_af(ch.source);
        // The table is full: this destination goes without a route this turn.
        if (rec < 0) continue;
        TRANS_ROUTE& r = c.supply_route[rec];
        r.in_use = 1;
        r.land_slot = 0;
        r.to = static_cast<u8>(ch.dest[d]);
        r.troops[0] = static_cast<u8>(t);
        r.troops[1] = static_cast<u8>(cu);
        r.troops[2] = static_cast<u8>(mu);
        for (int s = 0; s < 5; ++s) r.goods[s] = 0;
        r.goods[GOODS_AMMO] = a;
        r.fighter_crew[0] = 0;
        r.bomber_crew[0] = 0;
        ai_transcript(src.nation, "BASE", ch.source, "supply", ch.dest[d]);
      }
    }
}
