/*
 * Shows the losses of both sides next to each other, for the month or the whole war, and plays a
 * voice report on opening. WM_INITDIALOG scores each side's monthly record with loss_score, and
 * sonngai_voices turns the two scores into sound names. The page button only redraws the figures;
 * scores and voice stay those of the month. The joined sound is held in SonngaiDlg until
 * WM_DESTROY, because it plays in the background.
 */
#include "dlg_damage_report.h"

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "res_path.h"
#include "resource_ids.h"
#include "wav_join.h"

namespace {

// The report object; its first member is its background picture.
struct SonngaiDlg {
  ClsPictureDlg picture;
  HWND owner = nullptr;
  int result = 0;
  int page = 0;  // 0 this month, 1 the whole war
  int score[SIDES] = {0, 0};
  // Sound image from ClsWavJoin::Load, null when nothing plays; released with FreeImage.
  std::uint8_t* voice = nullptr;
  kvCBitmapButton* ok = nullptr;
  kvCBitmapButton* page_button = nullptr;
};
SonngaiDlg* g_dlg = nullptr;
DlgPlaceMemory g_place;

const LOSS_STAT& record(int side, int page) { return campaign().loss[side][page]; }

void figure(HDC dc, long long v, int x, int y) { dlg_num(dc, v, 5, x, y, kDlgWhite, 14); }

void paint(SonngaiDlg& d) {
  {
    DlgBackCanvas dc(d.picture, true);
    if (!dc) return;
    dlg_text(dc, d.page == 0 ? "月間損害報告" : "累積損害報告", 12, 16, 8);
    // Both tables map a printed row to a record index, as the rows are not in record order: ship
    // row 0 shows ships[4], row 11 the submarines, and aircraft row 6 shows aircraft[12].
    static const int kShips[14] = {4, 6, 7, 9, 8, 10, 5, 0, 1, 2, 3, -1, 11, 12};  // -1: submarines
    static const int kAircraft[13] = {0, 1, 2, 3, 4, 5, 12, 6, 7, 8, 9, 10, 11};
    for (int side = 0; side < SIDES; ++side) {
      const LOSS_STAT& l = record(side, d.page);
      // The second side's figures stand 48 pixels to the right of the first's.
      const int off = 48 * side;
      for (int k = 0; k < 14; ++k)
        figure(dc, kShips[k] < 0 ? l.submarines : l.ships[kShips[k]], 76 + off, 52 + 15 * k);
      for (int k = 0; k < 13; ++k) figure(dc, l.aircraft[kAircraft[k]], 266 + off, 52 + 15 * k);
      // Crew losses stay blank unless the crew rule is on. Fighter crews start at y 52, bomber
      // crews at 114.
      if (campaign().level.aircrew == 1) {
        for (int k = 0; k < 4; ++k) figure(dc, l.fighter_crew[k], 457 + off, 52 + 15 * k);
        for (int k = 0; k < 4; ++k) figure(dc, l.bomber_crew[k], 457 + off, 114 + 15 * k);
      }
      figure(dc, l.combat, 457 + off, 202);
      figure(dc, l.construction, 457 + off, 217);
      figure(dc, l.maintenance, 457 + off, 232);
    }
  }
  d.picture.Invalidate();
}

void play_voices(SonngaiDlg& d) {
  if (campaign().env.voice != 1) return;
  const std::vector<std::string> names = sonngai_voices(d.score[0], d.score[1]);
  if (names.empty()) return;
  // The list ends at the first null: with one name that is the second entry, with two the third.
  const char* list[3] = {names[0].c_str(), names.size() > 1 ? names[1].c_str() : nullptr, nullptr};
  ClsWavJoin join;
  const std::string folder = std::string(ClsResPath(ClsResPath::kProgram, "")) + "Sound\\";
  join.SetFolder(folder.c_str());
  d.voice = join.Load(list);
  // Asynchronous playback from memory reads the buffer after this call returns, so it is freed
  // here only if playback did not start.
  if (d.voice && !sndPlaySoundA(reinterpret_cast<LPCSTR>(d.voice), SND_ASYNC | SND_MEMORY)) {
    ClsWavJoin::FreeImage(d.voice);
    d.voice = nullptr;
  }
}

void end(HWND h, SonngaiDlg& d) {
  d.result = 1;
  EndDialog(h, 1);
}

}  // namespace

// Weighted sum of one loss record; crew weights rise with the index, from 2 to 5 for fighters and
// 3 to 6 for bombers. One loss in ships[0], two submarines and three in fighter_crew[1] give 300 +
// 30 + 9 = 339.
int loss_score(const LOSS_STAT& l) {
  static const int kShip[13] = {300, 250, 120, 100, 400, 400, 110, 60, 60, 20, 10, 200, 200};
  static const int kAircraft[13] = {1, 2, 1, 1, 4, 1, 2, 1, 1, 1, 4, 2, 1};
  long long s = 15LL * l.submarines;
  for (int i = 0; i < 13; ++i) s += static_cast<long long>(kShip[i]) * l.ships[i];
  for (int i = 0; i < 13; ++i) s += static_cast<long long>(kAircraft[i]) * l.aircraft[i];
  for (int i = 0; i < 4; ++i) s += static_cast<long long>(2 + i) * l.fighter_crew[i];
  for (int i = 0; i < 4; ++i) s += static_cast<long long>(3 + i) * l.bomber_crew[i];
  s += 20LL * l.combat + 40LL * l.maintenance + 40LL * l.construction;
  // The sum is built in 64 bits and capped, so a huge total cannot wrap to a negative score.
  return static_cast<int>(std::min<long long>(s, 0x7FFFFFFF));
}

// Names at most two sounds, the Allied losses first. Scores of 700 Allied and 200 Japanese give
// T1_64 and T1_67; 500 already counts as middle and 1000 as high.
std::vector<std::string> sonngai_voices(int japanese_score, int allied_score) {
  auto judge = [](int s, const char* low, const char* mid, const char* high) -> const char* {
    if (s <= 0) return nullptr;
    return s < 500 ? low : s < 1000 ? mid : high;
  };
  std::vector<std::string> out;
  const char* first = judge(allied_score, "T1_66", "T1_64", "T1_65");
  // Without Allied losses nothing is said at all, even if the Japanese score is above zero.
  if (!first) return out;
  out.push_back(first);
  if (const char* second = judge(japanese_score, "T1_67", "T1_68", "T1_69")) out.push_back(second);
  return out;
}

INT_PTR CALLBACK DlgSonngai(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!g_dlg) return FALSE;
  SonngaiDlg& d = *g_dlg;
  switch (msg) {
    case WM_INITDIALOG:
      g_place.Place(h, d.picture.Open(h, "sonngai.bmp"));
      d.ok = d.picture.Button(IDC_SONNGAI_OK, "btn_close01.BMP", 452, 256, 96, 24);
      d.page_button = d.picture.Button(IDC_SONNGAI_PAGE, "SONNGAI_BTN01.BMP", 332, 256, 96, 24);
      SetDlgItemTextA(h, IDC_SONNGAI_PAGE, "累積");
      // Both scores come from page 0, the month, and must be set before play_voices reads them.
      d.score[0] = loss_score(record(0, 0));
      d.score[1] = loss_score(record(1, 0));
      paint(d);
      SetWindowTextA(h, "損害／戦果報告");
      play_voices(d);
      return TRUE;
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_PAINT: dlg_obj_back_paint(&d.picture.Back(), h); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_SONNGAI_PAGE:
          d.page = d.page == 0 ? 1 : 0;
          if (d.page_button)
            d.page_button->SetBitmap(
                ClsResPath(ClsResPath::kButton, d.page == 1 ? "sonngai_btn02.bmp" : "sonngai_btn01.bmp"));
          InvalidateRect(GetDlgItem(h, IDC_SONNGAI_PAGE), nullptr, FALSE);
          paint(d);
          return TRUE;
        case IDC_SONNGAI_OK:
        case IDCANCEL: end(h, d); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      d.picture.Close(&g_place);
      if (d.voice) {
        // Playback is stopped before the buffer it reads is released.
        sndPlaySoundA(nullptr, 0);
        ClsWavJoin::FreeImage(d.voice);
        d.voice = nullptr;
      }
      return TRUE;
    default: return FALSE;
  }
}

// d outlives the modal run, so the result set by end() can still be read; it stays 0 if the dialog
// never ran.
int WindowSonngai(HWND owner) {
  SonngaiDlg d;
  d.owner = owner;
  dlg_run_modal(g_dlg, d, IDD_SONNGAI, owner, DlgSonngai, reinterpret_cast<LPARAM>(&d));
  return d.result;
}
