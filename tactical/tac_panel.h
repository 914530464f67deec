// The status panel of the tactical screen: the battle clock, the two force
// names and the details of the shown unit, redrawn every tick; the list of
// units in combat whose strength bars show while the bar switch is off.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "tac_records.h"

class kvCScreen;
class kvCSurface;

struct TacText {
  int x, y;
  std::string text;
  COLORREF colour;
  int font;  // cell height 12 or 14
};

// The words of weapon availability over the unit's slots against aircraft,
// ships and submarines: "有", "切" (red) or "無".
TacText tac_weapon_word(const TAC_UNIT& u, int column);
// The order word of a Japanese unit ("自動(...)" under automatic control);
// empty for an Allied unit.
std::string tac_order_word(const TAC_UNIT& u);
// The damage word and its colour.
TacText tac_damage_word(const TAC_UNIT& u);
// Every text of the panel for a shown unit (null: the clock and names only).
std::vector<TacText> tac_panel_texts(const TAC_UNIT* u, int step, int limit, const char* name_a, const char* name_b);
// Restores the panel's areas from the layout picture and draws the texts.
void tac_panel_draw(kvCScreen* screen, kvCSurface* layout, const std::vector<TacText>& texts);

// Units whose strength bars show in combat (at most ten).
struct TacHighlight {
  std::int32_t count = 0;
  std::int16_t unit[10] = {};
  void clear() { count = 0; }
  void add(int slot) {
    if (slot == -1 || count >= 10) return;
    unit[count++] = static_cast<std::int16_t>(slot);
  }
  bool has(int slot) const {
    for (int i = 0; i < count; ++i)
      if (unit[i] == slot) return true;
    return false;
  }
};
