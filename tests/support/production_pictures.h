// The pictures the production screens load, with their sizes (the tests of
// those screens put them into their program folders, the art test checks
// that the build draws each of them).
#pragma once

#include <vector>

#include "support/dialog_fixtures.h"

namespace prodfx {

inline const std::vector<dlgfx::DialogPicture>& production_pictures() {
  static const std::vector<dlgfx::DialogPicture> k = {
      {"bmp/back/ACP02.bmp", 700, 412},          {"bmp/back/acp04.bmp", 368, 288},
      {"bmp/back/ability_check.bmp", 370, 464},  {"bmp/back/company.bmp", 104, 180},
      {"bmp/back/PIL02N.bmp", 336, 146},         {"bmp/back/Pilot.bmp", 336, 176},
      {"bmp/button/BTN_DECISION02.BMP", 576, 24}, {"bmp/button/ACP04_BTN01.BMP", 576, 24},
      {"bmp/button/company_btn01.bmp", 384, 24}, {"bmp/button/company_btn02.bmp", 384, 24},
      {"bmp/button/company_btn03.bmp", 384, 24}, {"bmp/button/company_btn04.bmp", 384, 24},
      {"bmp/button/company_btn05.bmp", 384, 24}, {"bmp/button/company_btn06.bmp", 384, 24},
      {"bmp/button/company_btn07.bmp", 384, 24}, {"bmp/button/company_btn08.bmp", 384, 24},
      {"bmp/button/pilot_btn01.bmp", 576, 24},   {"bmp/button/pilot_btn02.bmp", 576, 24},
      {"bmp/button/pilot_close.bmp", 320, 24},
      {"bmp/back/DOC02N.bmp", 472, 220},         {"bmp/back/doc05.bmp", 328, 228},
      {"bmp/back/doc08.bmp", 104, 80},           {"bmp/back/doc09.bmp", 224, 284},
      {"bmp/back/DOC07.bmp", 122, 136},          {"bmp/button/DOC02N_BTN01.BMP", 384, 24},
      {"bmp/button/DOC02N_BTN02.BMP", 384, 24},  {"bmp/button/DOC02N_BTN03.BMP", 384, 24},
      {"bmp/button/DOC02N_BTN04.BMP", 384, 24},  {"bmp/button/doc08_btn01.bmp", 384, 24},
      {"bmp/button/doc08_btn02.bmp", 384, 24},   {"bmp/button/DOC05_BTN01.BMP", 576, 24},
      {"bmp/back/kai03.bmp", 564, 444},          {"bmp/back/kai04.bmp", 564, 316},
      {"bmp/back/KAI03_sub.bmp", 564, 484},      {"bmp/back/KAI04_sub.bmp", 564, 356},
      {"bmp/button/KAI03_BTN01.BMP", 384, 24},   {"bmp/button/KAI03_BTN02.BMP", 384, 24},
      {"bmp/button/BTN_CANCEL02.BMP", 576, 24},
  };
  return k;
}



// Puts them into the program folder of the moment: the game folder's, else
// plain ones of the same size; files already there stay.
inline void install_production_pictures() { dlgfx::install_pictures(production_pictures()); }

}  // namespace prodfx
