/*
 * Answers what a base or task force offers as a target and builds the texts for it, without
 * touching any window. ship_target_counts gathers the numbers, and ship_target_refusal and
 * ship_target_counts_text work from that result alone, so a caller can count once and reuse it.
 * The functions that take an index check its range and fall back to empty or zero results.
 */
#include "target_rules.h"

#include <cstdio>
#include <cstring>

#include "ac_stack.h"
#include "campaign_state.h"
#include "helpers.h"
#include "names.h"
#include "ship_list.h"

const char* const kShipTargetTexts[kShipTargetCodes] = {
    "敵艦船を攻撃せよ。", "最大戦闘艦を攻撃せよ。", "戦闘艦を攻撃せよ。", "最大空母を攻撃せよ。",
    "空母を攻撃せよ。",   "商船を順に攻撃せよ。",   "商船を攻撃せよ。"};
const char* const kStanceTexts[3] = {"積極的に攻撃せよ。", "形勢が悪くなったら退避せよ。", "退避せよ。"};
const char* const kStanceTargetTexts[2] = {"敵艦船を攻撃せよ。", "最大戦闘艦を攻撃せよ。"};

namespace {

bool valid_base(int base) { return base >= 0 && base < BASE_MAX; }


// Arguments the format does not name are ignored, so one helper serves one to four numbers. Text
// beyond the buffer is cut off, not overrun.
std::string format(const char* f, int a, int b = 0, int c = 0, int d = 0) {
  char text[160];
  std::snprintf(text, sizeof text, f, a, b, c, d);
  return text;
}

}  // namespace

int bs_aircraft(int base) { return valid_base(base) ? ac_stack_total(bs_data_get(base).ac) : 0; }

BaseBomChoices base_bom_choices(int base) {
  BaseBomChoices c;
  if (!valid_base(base)) return c;
  const BS_DATA& b = bs_data_get(base);
  c.factory = b.factory != 0;
  bool listed = false;
  // A list head of -1 means an empty list. Either the port count or one filled list is enough to
  // offer ships.
  for (int k = 0; k < 4; ++k) listed = listed || b.list_head[k] != -1;
  c.ships = b.ships_in_port != 0 || listed;
  return c;
}

// Each case fills the text, and sets the target only if there is something to attack. An unknown
// radio or a bad base gives empty text and -1.
BaseBomPick base_bom_pick(int base, int radio) {
  BaseBomPick p;
  if (!valid_base(base)) return p;
  const BS_DATA& b = bs_data_get(base);
  switch (radio) {
    case BOM_RADIO_AIRFIELD:
      p.text = format("飛行場能力 : %d\n航空機数   : %d", b.af_cap, bs_aircraft(base));
      p.target = BOM_AIRFIELD;
      break;
    case BOM_RADIO_FACTORY:
      // The value indexes factory_names below, so anything outside 1 to 8 is treated as no
      // factory.
      if (b.factory == 0 || b.factory > 8) {
        p.text = "工場がありません。";
      } else {
        char text[96];
        std::snprintf(text, sizeof text, "%s 能力 : %d", factory_names[b.factory], +b.factory_cap);
        p.text = text;
        p.target = BOM_FACTORY;
      }
      break;
    case BOM_RADIO_DEFENCES:
      p.text = format("防御施設 : %d", b.defences);
      p.target = BOM_DEFENCES;
      break;
    case BOM_RADIO_TROOPS:
      p.text = format("戦闘部隊 : %-3d\n設営部隊 : %-3d\n整備部隊 : %-3d", b.troops[0], b.troops[1], b.troops[2]);
      p.target = BOM_TROOPS;
      break;
    case BOM_RADIO_SHIPS:
      // The test is on the port's capacity, not on ships present: a port with no ships still sets
      // the target and shows zero counts.
      if (b.port_cap == 0) {
        p.text = "泊地がありません。";
      } else {
        p.text = ship_target_counts_text(ship_target_counts(base, 0));
        p.target = BOM_SHIPS;
      }
      break;
    default: break;
  }
  return p;
}

ShipTargetCounts ship_target_counts(int index, int fleet) {
  ShipTargetCounts c;
  // Fleet 1 reads the side 1 task force. Submarines are not counted there and stay 0; any other
  // fleet value reads a base.
  if (fleet == 1) {
    if (index < 0 || index >= TF_MAX) return c;
    const TF_DATA& t = campaign().tf[1][index];
    c.carriers = list_count(t.list_head[KIND_CARRIER], 1);
    c.warships = list_count(t.list_head[KIND_WARSHIP], 1);
    c.merchants = list_count(t.list_head[KIND_MERCHANT], 1);
    return c;
  }
  if (!valid_base(index)) return c;
  const BS_DATA& b = bs_data_get(index);
  c.carriers = list_count(b.list_head[KIND_CARRIER], 1);
  c.warships = list_count(b.list_head[KIND_WARSHIP], 1);
  c.merchants = list_count(b.list_head[KIND_MERCHANT], 1);
  c.submarines = list_count(b.list_head[KIND_SUBMARINE], 1);
  return c;
}

// Codes go in pairs by ship kind. With no warships but two carriers, codes 1 and 2 are refused
// while 3 and 4 pass. Code 0 is accepted whatever the counts are.
std::string ship_target_refusal(int code, const ShipTargetCounts& c) {
  if ((code == 1 || code == 2) && c.warships == 0) return "戦闘艦はいません。";
  if ((code == 3 || code == 4) && c.carriers == 0) return "空母はいません。";
  if ((code == 5 || code == 6) && c.merchants == 0) return "商船はいません。";
  return {};
}

std::string ship_target_title(int index, int fleet, int submarine) {
  std::string name;
  if (fleet == 1 && index >= 0 && index < TF_MAX)
    name = field_text(campaign().tf[1][index].name);
  else if (fleet != 1 && valid_base(index))
    name = field_text(bs_data_get(index).name);
  // The torpedo wording needs both a submarine and a task force target; every other pairing gets
  // the bombing wording. A bad index leaves the name empty.
  return name + (submarine == 1 && fleet == 1 ? "を雷撃します！" : "を爆撃します！");
}

std::string ship_target_counts_text(const ShipTargetCounts& c) {
  // The argument order follows the text, not the struct: warships, carriers, submarines,
  // merchants.
  return format("戦闘艦 : %-3d  空母 : %-3d \n潜水艦 : %-3d  商船 : %-3d", c.warships, c.carriers, c.submarines,
                c.merchants);
}
