// Fleet organisation IDD_COM28: a click on a ship of the port moves it into
// the fleet at once (refuelled, a merchant loaded after its cargo choice);
// a second click takes it out again. The fleet record is live while the
// dialog is open: "クリア" and "中止" send every ship back into the port,
// "決定" activates the fleet.
#include <vector>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "resource_ids.h"
#include "ship_rows.h"
#include "fleet_dialogs.h"
#include "transport_dialogs.h"
#include "transport_rules.h"
#include "window_message.h"

namespace {

// The summary grid: columns of states 0-3, rows of types, 3 digits.
constexpr int kSummaryX[4] = {414, 446, 478, 510};

}  // namespace

// Works on live campaign data: clicks go through com28_row_click, and entries_ holds the
// candidates with their in_fleet marks. Execute stores the parameters, ParamInit fills the list,
// and Proc finds the object through instance_ while the modal loop runs.
class ClsDlgCOM28 {
 public:
  // Creating or destroying an object clears the shared pointer, so a second object made during a
  // run would leave the open dialog's Proc answering FALSE.
  ClsDlgCOM28() { instance_ = nullptr; }
  ~ClsDlgCOM28() { instance_ = nullptr; }
  ClsDlgCOM28(const ClsDlgCOM28&) = delete;
  ClsDlgCOM28& operator=(const ClsDlgCOM28&) = delete;

  int Execute(HWND owner, int fleet, int kind, int base);
  static INT_PTR CALLBACK Proc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam);

 private:
  int ParamInit();
  void RowClick(POINT p);
  void Draw();
  void End(int result);
  Com28Cargo Cargo();

  static ClsDlgCOM28* instance_;
  // Static, so the window place outlasts the dialog object: WM_INITDIALOG reads it and WM_DESTROY
  // hands it to Close.
  static DlgPlaceMemory place_;

  ClsPictureDlg back_;
  HWND owner_ = nullptr;
  HWND hwnd_ = nullptr;
  int result_ = 0;
  DlgRowList rows_{ship_rows_layout()};
  int fleet_ = 0;
  int kind_ = 0;
  int base_ = 0;
  std::vector<COM28_ENTRY> entries_;
};

ClsDlgCOM28* ClsDlgCOM28::instance_ = nullptr;
DlgPlaceMemory ClsDlgCOM28::place_;

// Returns 0 when there is no candidate ship; Execute then opens no window.
int ClsDlgCOM28::ParamInit() {
  entries_ = com28_candidates(kind_, base_);
  return entries_.empty() ? 0 : 1;
}

// The two choosers capture the window handle by value, which makes this dialog their owner.
Com28Cargo ClsDlgCOM28::Cargo() {
  HWND h = hwnd_;
  return Com28Cargo{[h](int ship, int base) { return WindowCOM27(h, ship, base, 0); },
                    [h](int ship, int base) { return WindowCOM30(h, ship, base, 0); }};
}

// The hit index is a position in entries_, not a ship number. The redraw follows because a click
// can change both the row's colour and the summary counts.
void ClsDlgCOM28::RowClick(POINT p) {
  const int i = rows_.HitItem(p);
  if (i < 0) return;
  com28_row_click(entries_, i, kind_, fleet_, base_, Cargo());
  Draw();
}

void ClsDlgCOM28::Draw() {
  ship_rows_paint(
      back_, rows_, base_, static_cast<int>(entries_.size()),
      [this](HDC dc, int r, int item) {
        // r is the row on screen and item the index into entries_; they can differ once the list
        // is scrolled.
        const COM28_ENTRY& e = entries_[static_cast<std::size_t>(item)];
        ship_rows_draw(dc, r, e.ship, kind_ == COM28_SF, e.in_fleet ? kDlgGrey : kDlgWhite);
      },
      [this](HDC dc) {
        const Com28Summary sum = com28_summary(kind_, fleet_);
        for (int row = 0; row < COM28_SUMMARY_ROWS; ++row)
          for (int st = 0; st < 4; ++st) dlg_num(dc, sum.count[row][st], 3, kSummaryX[st], 47 + 16 * row);
      });
}

// Execute answers with result_, not with the value given to EndDialog, so result_ has to be set
// here first.
void ClsDlgCOM28::End(int result) {
  result_ = result;
  EndDialog(hwnd_, result == 1 ? 1 : kDlgClosed);
}

INT_PTR CALLBACK ClsDlgCOM28::Proc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  ClsDlgCOM28* self = instance_;
  if (!self) return FALSE;
  if (msg == WM_INITDIALOG) {
    self->hwnd_ = h;
    // The picture is opened before Place is called, since its result is an argument of that call.
    place_.Place(h, self->back_.Open(h, "com28.bmp"));
    ship_rows_open(h, self->rows_, static_cast<int>(self->entries_.size()));
    self->Draw();
    const bool sub = self->kind_ == COM28_SF;
    const std::string title = sub ? ship_rows_title(self->base_, campaign().sf[0][self->fleet_].name, sizeof(SF_DATA::name))
                                  : ship_rows_title(self->base_, campaign().tf[0][self->fleet_].name, sizeof(TF_DATA::name));
    SetWindowTextA(h, title.c_str());
    self->back_.Button(IDC_TRANS_B1, "BTN_DECISION01.BMP", 8, 264, 96, 24);
    self->back_.Button(IDC_TRANS_B2, "BTN_CLEAR01.BMP", 116, 264, 96, 24);
    self->back_.Button(IDC_TRANS_B3, "BTN_CANCEL01.BMP", 224, 264, 96, 24);
    return TRUE;
  }
  // The right button does not end this dialog: the ships would stay in a
  // fleet nobody decided.
  if (msg == WM_RBUTTONUP) return TRUE;
  // The shared list handler sees a message before the switch below; what it takes never gets
  // there. The right-button test has to stay above this call.
  if (dlg_list_message(h, msg, wparam, lparam, self->back_, self->rows_, [self] { self->Draw(); })) return TRUE;
  switch (msg) {
    case WM_LBUTTONUP: self->RowClick(dlg_mouse_point(lparam)); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_TRANS_B1: {
          // An empty text means the fleet was accepted. Otherwise the message is shown and the
          // dialog stays open with the ships still in the fleet.
          const std::string message = com28_decide(self->kind_, self->fleet_, self->base_);
          if (!message.empty()) {
            WindowMessage(message.c_str(), 0, 1, nullptr, h);
          } else {
            self->End(1);
          }
          return TRUE;
        }
        case IDC_TRANS_B2:
          com28_clear(self->entries_, self->kind_, self->fleet_, self->base_);
          self->Draw();
          return TRUE;
        case IDC_TRANS_B3:
        case IDCANCEL:
          // The ships go back before the dialog ends, because ending it undoes nothing by itself.
          // Escape arrives here as IDCANCEL, and WM_CLOSE takes the same steps.
          com28_clear(self->entries_, self->kind_, self->fleet_, self->base_);
          self->End(0);
          return TRUE;
        default: return FALSE;
      }
    case WM_CLOSE:
      com28_clear(self->entries_, self->kind_, self->fleet_, self->base_);
      self->End(0);
      return TRUE;
    case WM_DESTROY: self->back_.Close(&place_); return TRUE;
    default: return FALSE;
  }
}

int ClsDlgCOM28::Execute(HWND owner, int fleet, int kind, int base) {
  owner_ = owner;
  fleet_ = fleet;
  kind_ = kind;
  base_ = base;
  result_ = 0;
  // The upper bound depends on the kind, as the fleet number indexes either the sf or the tf table
  // when the title is built.
  const bool valid = kind == COM28_SF ? fleet >= 0 && fleet < SF_MAX : fleet >= 0 && fleet < TF_MAX;
  if (!valid || base < 0 || base >= BASE_MAX) return 0;
  const int shown = ParamInit();
  if (shown) dlg_run_modal(instance_, *this, IDD_COM28, owner, Proc);
  entries_.clear();
  // 1 comes back only after an accepted decision; cancelling, bad arguments and an empty list give
  // 0.
  return shown ? result_ : 0;
}

int RunDlgCOM28(HWND owner, int fleet, int kind, int base) {
  ClsDlgCOM28 dialog;
  return dialog.Execute(owner, fleet, kind, base);
}
