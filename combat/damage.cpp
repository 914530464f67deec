#include "damage.h"

#include <cstdio>

#include "campaign_state.h"
#include "helpers.h"
#include "names.h"
#include "ship_list.h"
#include "ship_loss.h"
#include "window_message.h"

int ship_step_permille(int side, int ship) {
  const SHIP_DATA& s = ship_data_get(side, ship);
  const int size = ship_size_key(side, ship, s.get_ship_type() == KIND_SUBMARINE);
  // A class of no size has no durability to keep: treat it as spent rather
  // than divide by zero.
  if (size <= 0) return 0;
  return static_cast<int>(s.get_NOW_STEP()) * 1000 / size;
}

int ship_damage_rule(int side, int ship) {
  SHIP_DATA& s = ship_data_get(side, ship);
  const int r = ship_step_permille(side, ship);
  if ((s.get_ship_type() == KIND_MERCHANT && r < 875) || r < 500) {
    s.set_STATE(ST_SUNK);
    return 1;
  }
  // A hit never mends: the state becomes the worse of the one the ship had
  // and the one its durability left gives (a heavily damaged ship whose
  // durability was raised stays heavily damaged).
  unsigned state = s.get_STATE();
  unsigned by_r = state;
  if (r < 625)
    by_r = ST_HEAVY;
  else if (r < 750)
    by_r = ST_MEDIUM;
  else if (r < 875)
    by_r = ST_LIGHT;
  if (state > ST_HEAVY || by_r > state) state = by_r;
  s.set_STATE(state);
  return 0;
}

void tf_typhoon_damage(int tf, int side) {
  if (tf < 0 || tf >= TF_MAX) return;
  TF_DATA& f = campaign().tf[side_of(side)][tf];
  for (int list = 0; list < 3; ++list) {
    int ship = f.list_head[list];
    // One pass over the table at most, so a looping list still ends.
    for (int steps = 0; ship >= 0 && ship < SHIP_MAX && steps < SHIP_MAX; ++steps) {
      const int next = ship_link_get(side, ship).next;
      SHIP_DATA& s = ship_data_get(side, ship);
      // A ship with no durability left stays at 0 instead of wrapping to
      // full strength.
      const unsigned step = s.get_NOW_STEP();
      s.set_NOW_STEP(step == 0 ? 0 : step - 1);
      if (ship_damage_rule(side, ship) == 1) {
        if (side_of(side) == 0) {
          char text[64];
          std::snprintf(text, sizeof text, "%sは沈没しました。", s.name);
          WindowMessage(text, 0, 1, nullptr, nullptr);
        }
        tf_ship_dispose(tf, ship, side);
        if (f.exists != 1) return;
      }
      ship = next;
    }
  }
}

void ship_hit_text(int side, int ship, char* buffer) {
  buffer[0] = '\0';
  const SHIP_DATA& s = ship_data_get(side, ship);
  char name[sizeof s.name + 1] = {};
  for (std::size_t i = 0; i < sizeof s.name; ++i) name[i] = s.name[i];
  const unsigned state = s.get_STATE();
  const char* state_name = ship_state_names[state];
  if (side_of(side) == 0) {
    std::snprintf(buffer, 128, "%sは%s！", name, state_name);
    return;
  }
  const int cls = static_cast<int>(s.get_class());
  const SHIP_CLASS& k = ship_class_get(side, cls);
  char doc[sizeof campaign().ship_doc[1][0].name + 1] = {};
  const CLASS_DOC& sheet = campaign().ship_doc[1][cls < SHIP_CLASS_MAX ? cls : 0];
  for (std::size_t i = 0; i < sizeof sheet.name; ++i) doc[i] = sheet.name[i];
  const unsigned type = k.get_ship_type();
  const char* type_name = type < SHIP_TYPE_COUNT ? ship_type_names[type] : "";
  const bool merchant = s.get_ship_type() == KIND_MERCHANT;
  const bool sunk = state == ST_SUNK;
  const i32 level = campaign().level.enemy_knowledge;
  if (level > 3) return;
  if (level <= 1) {
    if (merchant)
      sunk ? std::snprintf(buffer, 128, "%s%sを撃沈！", doc, name)
           : std::snprintf(buffer, 128, "%s%sは%s！", doc, name, state_name);
    else
      sunk ? std::snprintf(buffer, 128, "%s型%s%sを撃沈！", doc, type_name, name)
           : std::snprintf(buffer, 128, "%s型%s%sは%s！", doc, type_name, name, state_name);
  } else if (level == 2) {
    if (merchant)
      sunk ? std::snprintf(buffer, 128, "%sを撃沈！", doc)
           : std::snprintf(buffer, 128, "%sは%s！", doc, state_name);
    else
      sunk ? std::snprintf(buffer, 128, "%s型%sを撃沈！", doc, type_name)
           : std::snprintf(buffer, 128, "%s型%sは%s！", doc, type_name, state_name);
  } else {
    sunk ? std::snprintf(buffer, 128, "敵%sを撃沈！", type_name)
         : std::snprintf(buffer, 128, "敵%sは%s！", type_name, state_name);
  }
}

void ship_hit_report(int side, int ship) {
  char text[128];
  ship_hit_text(side, ship, text);
  if (text[0] != '\0') WindowMessage(text, 0, 1, nullptr, nullptr);
}
