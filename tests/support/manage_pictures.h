// The pictures the lists, data sheets and reports load, with their sizes
// (the tests of those screens put them into their program folders, the art
// test checks that the build draws each of them).
#pragma once

#include <vector>

#include "support/dialog_fixtures.h"

namespace mgfx {

// The pictures the screens load, below the program folder, with sizes.
inline const std::vector<dlgfx::DialogPicture>& manage_pictures() {
  static const std::vector<dlgfx::DialogPicture> k = {
      {"bmp/back/new_base_list.bmp", 672, 340}, {"bmp/back/ICH03.bmp", 756, 328},
      {"bmp/back/ich04.bmp", 440, 328},         {"bmp/back/ich05.bmp", 400, 328},
      {"bmp/back/ICH07.bmp", 256, 272},         {"bmp/back/ICH08.bmp", 256, 272},
      {"bmp/back/DAT02N.bmp", 636, 424},        {"bmp/back/DAT01SNN.bmp", 636, 424},
      {"bmp/back/DAT03D.bmp", 636, 424},        {"bmp/back/DAT03E.bmp", 636, 424},
      {"bmp/back/sonngai.bmp", 552, 284},       {"bmp/back/GAI04.bmp", 400, 416},
      {"bmp/button/new_base_list_btn01.bmp", 384, 24}, {"bmp/button/new_base_list_btn02.bmp", 384, 24},
      {"bmp/button/new_base_list_btn03.bmp", 384, 24}, {"bmp/button/new_base_list_btn04.bmp", 384, 24},
      {"bmp/button/new_base_list_btn05.bmp", 384, 24}, {"bmp/button/new_base_list_btn06.bmp", 384, 24},
      {"bmp/button/ich07_btn01.bmp", 384, 24},  {"bmp/button/ich07_btn02.bmp", 384, 24},
      {"bmp/button/SONNGAI_BTN01.bmp", 384, 24}, {"bmp/button/sonngai_btn02.bmp", 384, 24},
      {"bmp/button/btn_back.bmp", 160, 24},     {"bmp/button/btn_next.bmp", 160, 24},
      {"bmp/button/btn_douga.bmp", 256, 24},    {"bmp/button/btn_hyoji.bmp", 352, 24},
      {"bmp/button/btn_soubi.bmp", 352, 24},
  };
  return k;
}

}  // namespace mgfx
