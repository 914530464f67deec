/*
 * Shows an event's text and its changes in a modal dialog, and applies those changes once. Execute
 * copies the event, runs the dialog and then calls Apply; OnCommand calls Apply too, so the
 * changes normally take effect before the window closes. event_text_rows cuts the text into rows
 * without splitting a two-byte character, and Draw places them on the picture.
 */
#include "dlg_event.h"

#include <cstdio>
#include <cstring>

#include "dlg_common.h"
#include "helpers.h"
#include "resource_ids.h"

namespace {

// Thirty bytes hold fifteen full-width characters.
constexpr int kRowBytes = 30;
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The screen the dialog is centred on.
constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;
constexpr int kButtonW = 96;
constexpr int kButtonH = 24;

// Where the first six changes are drawn; the seventh is applied unseen.
constexpr POINT kChangeAt[6] = {{101, 94}, {101, 113}, {101, 132}, {101, 151}, {237, 94}, {237, 113}};

// The two Shift-JIS ranges for the first byte of a two-byte character.
bool is_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

std::vector<std::string> event_text_rows(const char* text, std::size_t size) {
  std::vector<std::string> rows;
  if (!text) return rows;
  // The field may fill its whole size without a terminator, so the length is bounded.
  const std::size_t len = strnlen(text, size);
  std::size_t at = 0;
  while (at < len) {
    std::size_t end = at;
    while (end < len) {
      // A lead byte at the very end has no partner and counts as one byte, which keeps end within
      // len.
      const std::size_t step = is_lead(static_cast<unsigned char>(text[end])) && end + 1 < len ? 2 : 1;
      // With 29 bytes taken, a two-byte character would make 31, so it starts the next row. A step
      // is at most 2, so each row takes at least one byte and the loop ends.
      if (end + step - at > kRowBytes) break;
      end += step;
    }
    rows.emplace_back(text + at, end - at);
    at = end;
  }
  return rows;
}

ClsDlgEvent* ClsDlgEvent::instance_ = nullptr;

ClsDlgEvent::ClsDlgEvent(HWND parent) : kvCModalDialog(IDD_EVENT, nullptr, nullptr) { SetOwnerWindow(parent); }

ClsDlgEvent::~ClsDlgEvent() {
  if (instance_ == this) instance_ = nullptr;
}

int ClsDlgEvent::Execute(const EVENT_DATA& ev) {
  event_ = ev;
  text_ = field_text(ev.text);
  applied_ = false;
  // The previous instance is put back afterwards, so one event dialog may run inside another.
  ClsDlgEvent* outer = instance_;
  instance_ = this;
  kvCModalDialog::Execute();
  instance_ = outer;
  // A dialog that could not be shown still gives what the event gives.
  Apply();
  return 0;
}

int ClsDlgEvent::OnInitDialog() {
  common_dialog_text_set(hwnd_, text_.c_str());
  const SIZE size = picture_.Open(hwnd_, "evtdlg.bmp", this);
  ::MoveWindow(hwnd_, (kScreenW - size.cx) / 2, (kScreenH - size.cy) / 2, size.cx, size.cy, TRUE);
  const SIZE pic = picture_.PictureSize();
  kvCBitmapButton* close =
      picture_.Button(IDC_EVENT_CLOSE, "btn_close01.bmp", (pic.cx - kButtonW) / 2, pic.cy - kButtonH, kButtonW, kButtonH);
  SetWindowText("イベント");
  Draw();
  if (close) ::SetFocus(close->GetHwnd());
  return 0;
}

void ClsDlgEvent::Draw() {
  {
    DlgBackCanvas canvas(picture_, true);
    if (!canvas) return;
    kvCDC* dc = canvas.Dc();
    const HFONT font = font_16.GetFont();
    const std::vector<std::string> rows = event_text_rows(event_.text, sizeof event_.text);
    // Rows are 16 pixels apart from y 8, so the third starts at 40.
    for (std::size_t k = 0; k < rows.size(); ++k)
      dc->DrawString(8, 8 + 16 * static_cast<int>(k), rows[k].c_str(), kWhite, font);
    for (int i = 0; i < 6; ++i) {
      char value[16];
      std::snprintf(value, sizeof value, "%3d", static_cast<int>(event_.tech[i]));
      dc->DrawString(kChangeAt[i].x, kChangeAt[i].y, value, kWhite, font);
    }
  }
  picture_.Invalidate();
}

// The flag is set before the changes are made, so the second call, from Execute after the dialog
// closes, does nothing.
void ClsDlgEvent::Apply() {
  if (applied_) return;
  applied_ = true;
  event_apply_changes(event_);
}

int ClsDlgEvent::OnCommand(kvCMsg&, int, int) {
  // Every command closes the dialog: its button, Enter, Escape and the
  // close box alike.
  Apply();
  End(0);
  return 1;
}

int ClsDlgEvent::OnMessage(kvCMsg& m) {
  switch (m.msg) {
    case WM_PAINT:
      picture_.Paint();
      return 1;
    case WM_DESTROY:
      // Null because this dialog keeps no remembered place; it is centred anew each time.
      picture_.Close(nullptr);
      common_dialog_text_set(hwnd_, nullptr);
      return 0;
    default:
      return 0;
  }
}
