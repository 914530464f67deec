// The campaign state: every table of both sides in one object.
//
// The rules read and write records in place through the accessors below, by
// (side, index). Side 0 is Japan; any other value selects the Allied tables,
// so a holding-nation code 1-7 can stand where a side is meant. Index -1 of
// the per-side accessors gives the first record, i.e. the table itself, for
// callers that walk a whole list or table.
//
// The heap member arrays of air formations and search slots live in a pool
// owned by the state; the records hold 32-bit handles to them in the 4-byte
// slots a file leaves meaningless.
#pragma once

#include <cstddef>
#include <vector>

#include "records.h"

// Member arrays of formations and search slots. A handle is never 0 and
// names one array until it is released; a released or foreign handle finds
// nothing.
class MemberPool {
 public:
  u32 alloc(std::size_t count);
  AF_MEMBER* get(u32 handle);
  const AF_MEMBER* get(u32 handle) const;
  std::size_t size(u32 handle) const;
  // Grows or shrinks the array (new entries empty); false for a bad handle.
  bool resize(u32 handle, std::size_t count);
  void release(u32 handle);
  std::size_t live() const;
  void clear();

 private:
  struct Slot {
    std::vector<AF_MEMBER> members;
    u16 generation = 0;
    bool used = false;
  };
  const Slot* find(u32 handle) const;
  std::vector<Slot> slots_;
  std::vector<u32> free_;
};

// The development tables lie one after another: Japanese navy, Japanese army,
// then the four Allied tables.
constexpr int DEV_TABLES = 6;
constexpr int dev_table_rows[DEV_TABLES] = {18, 11, 14, 12, 11, 5};
constexpr int dev_table_start[DEV_TABLES] = {0, 18, 29, 43, 55, 66};
constexpr int DEV_ROW_MAX = 71;

// Running number of the last merchant ship built (0-999) and the number of
// merchant ships of a side.
#pragma pack(push, 1)
struct MERCHANT_COUNT {
  i16 last_number;
  i16 count;
};
#pragma pack(pop)
static_assert(sizeof(MERCHANT_COUNT) == 4);

// Every table, trivially copyable so that a reset is one clear.
struct CampaignTables {
  SHIP_DATA ship[SIDES][SHIP_MAX];
  SHIP_LINK link[SIDES][SHIP_MAX];
  SHIP_CLASS ship_class[SIDES][SHIP_CLASS_MAX];
  SUBM_CLASS subm_class[SIDES][SUBM_CLASS_MAX];
  CLASS_DOC ship_doc[SIDES][SHIP_CLASS_MAX];
  CLASS_DOC subm_doc[SIDES][SUBM_CLASS_MAX];
  AC_TYPE ac_type[SIDES][AC_TYPE_MAX];

  BS_DATA base[BASE_MAX];
  TF_DATA tf[SIDES][TF_MAX];
  SF_DATA sf[SIDES][SF_MAX];
  AF_DATA af[SIDES][AF_MAX];
  MISSION tf_mission[MISSION_MAX];  // Allied task forces 0-14
  MISSION sf_mission[MISSION_MAX];  // Allied submarine fleets 0-14

  GAME_DATE date;
  char scn_title[31];
  ENV_SETTING env;
  LEVEL_DATA level;
  AC_PLANT plant[AC_PLANT_MAX];     // Japanese navy, Japanese army, five Allied
  DOCK_DATA jp_dock[JP_DOCK_MAX];
  DOCK_DATA al_dock[AL_DOCK_MAX];
  LOSS_STAT loss[SIDES][2];         // per side: this month, whole war
  NEWS_BLOCK news;
  TECH_LEVEL tech;
  DEV_ROW dev[DEV_ROW_MAX];
  i32 crew_pool[12];
  TRANS_ROUTE trans_route[TRANS_ROUTE_MAX];   // the player's one-shot orders
  TRANS_ROUTE supply_route[TRANS_ROUTE_MAX];  // Allied supply routes
  TRANS_ROUTE land_route[BASE_MAX * LAND_ROUTE_PER_BASE];
  TRANS_ORDER trans_order[SIDES][TRANS_ORDER_MAX];
  LAND_ORDER land_order[SIDES][LAND_ORDER_MAX];
  i16 sunk_list[SUNK_LIST_MAX];
  i16 sunk_side[SIDES][SUNK_LIST_MAX];
  MERCHANT_COUNT merchant[SIDES];
  i16 first_merchant_class[SIDES];
  u16 weather[WEATHER_ROWS][WEATHER_COLS];
  OFFICER_BLOCK officer;
  i16 scn_no;
  int base_count;
};

struct CampaignState : CampaignTables {
  MemberPool members;

  // Back to the state at program start: every table cleared, the sunk lists
  // free, the settings and options at their defaults, the member pool empty.
  void reset();
};

// Made on the first call; inline, since the rules call it in every loop.
CampaignState* campaign_make();
inline CampaignState& campaign() {
  static CampaignState* const state = campaign_make();
  return *state;
}

constexpr int side_of(int side) { return side == 0 ? 0 : 1; }

// The supply option as the rules read it. The options dialog writes 0 (off) or
// 1 (on), but an old save may carry another value, and the rules were written
// two ways: some count any non-zero value as set, others only exactly 1. Both
// readings are kept so such a save plays as it always did.
inline bool supply_set() { return campaign().level.supply != 0; }
inline bool supply_on() { return campaign().level.supply == 1; }
// The weather option, read the same two ways; the aircrew option only as 1.
inline bool weather_set() { return campaign().level.weather != 0; }
inline bool weather_on() { return campaign().level.weather == 1; }
inline bool aircrew_on() { return campaign().level.aircrew == 1; }

// Defaults that hold from program start until a scenario load or the options
// dialog sets them.
ENV_SETTING env_setting_defaults();
LEVEL_DATA level_data_defaults();

// ---- record accessors ----------------------------------------------------------

inline BS_DATA& bs_data_get(int base) { return campaign().base[base]; }
inline AC_TYPE& ac_type_get(int side, int type) {
  return campaign().ac_type[side_of(side)][type == -1 ? 0 : type];
}
inline SHIP_DATA& ship_data_get(int side, int ship) {
  return campaign().ship[side_of(side)][ship == -1 ? 0 : ship];
}
inline SHIP_LINK& ship_link_get(int side, int ship) {
  return campaign().link[side_of(side)][ship == -1 ? 0 : ship];
}
inline SHIP_CLASS& ship_class_get(int side, int cls) {
  return campaign().ship_class[side_of(side)][cls == -1 ? 0 : cls];
}
inline SUBM_CLASS& subm_class_get(int side, int cls) {
  return campaign().subm_class[side_of(side)][cls == -1 ? 0 : cls];
}

// ---- Allied mission triples ------------------------------------------------------

inline void tf_mission_kind_set(int tf, int v) { campaign().tf_mission[tf].kind = static_cast<u8>(v); }
inline void tf_mission_arg1_set(int tf, int v) { campaign().tf_mission[tf].arg1 = static_cast<u8>(v); }
inline void tf_mission_arg2_set(int tf, int v) { campaign().tf_mission[tf].arg2 = static_cast<u8>(v); }
inline void tf_mission_set(int tf, int kind, int arg1, int arg2) {
  tf_mission_kind_set(tf, kind);
  tf_mission_arg1_set(tf, arg1);
  tf_mission_arg2_set(tf, arg2);
}
inline unsigned tf_mission_kind_get(int tf) { return campaign().tf_mission[tf].kind; }
inline unsigned tf_mission_arg1_get(int tf) { return campaign().tf_mission[tf].arg1; }
inline unsigned tf_mission_arg2_get(int tf) { return campaign().tf_mission[tf].arg2; }

inline void sf_mission_kind_set(int sf, int v) { campaign().sf_mission[sf].kind = static_cast<u8>(v); }
inline void sf_mission_arg1_set(int sf, int v) { campaign().sf_mission[sf].arg1 = static_cast<u8>(v); }
inline void sf_mission_arg2_set(int sf, int v) { campaign().sf_mission[sf].arg2 = static_cast<u8>(v); }
inline void sf_mission_set(int sf, int kind, int arg1, int arg2) {
  sf_mission_kind_set(sf, kind);
  sf_mission_arg1_set(sf, arg1);
  sf_mission_arg2_set(sf, arg2);
}
inline unsigned sf_mission_kind_get(int sf) { return campaign().sf_mission[sf].kind; }
inline unsigned sf_mission_arg1_get(int sf) { return campaign().sf_mission[sf].arg1; }
inline unsigned sf_mission_arg2_get(int sf) { return campaign().sf_mission[sf].arg2; }

// The member array a formation or search slot names by its handle; null
// when it has none (or the handle is stale).
inline AF_MEMBER* af_members(const AF_DATA& af) { return campaign().members.get(af.oad); }
inline AF_MEMBER* scout_members(const SCOUT_SLOT& slot) { return campaign().members.get(slot.oad); }

// ---- base queries -------------------------------------------------------------------

// The side a base belongs to: 0 while Japan holds it, else 1.
inline int bs_side(const BS_DATA& base) { return base.nation == 0 ? 0 : 1; }

// True when the base takes part in the scenario kind; -1 is the current
// kind. Kinds 0 and 1 test bit 0 of the scenario mask, kind 2 bit 1, kind 3
// any of bits 0-2; any other value is used as a mask itself.
inline bool base_in_scenario(int base, int kind) {
  const unsigned mask = bs_data_get(base).scn_mask;
  if (kind == -1) kind = campaign().date.scn_kind;
  switch (kind) {
    case 0:
    case 1:
      return (mask & 1u) != 0;
    case 2:
      return (mask & 2u) != 0;
    case 3:
      return (mask & 7u) != 0;
    default:
      return (mask & static_cast<unsigned>(kind)) != 0;
  }
}

// True when the base counts towards the end-of-game base counts of the
// calendar block: one of the map's bases of this scenario. The loader's
// recount and every capture use this one filter, so the counts never drift.
bool base_counted(int base);

// Crews of one skill class 0-3 of a base, or of all four for class 4; group
// 1 the bomber crews, else the fighter crews.
int bs_pilot_count(int base, int group, int cls);

// True for the two Allied aircraft types that carry the new bomb.
bool abomb_type_chk(int type);
