/*
 * Shows message windows from one dialog template, either silent or spoken. WindowMessage runs
 * DlgWinMsg on a MsgState; WindowWinMsg picks clips, and voice_message_run runs DlgVoiceMsg on a
 * VoiceState. Each state lives on its opener's stack and is found through the window's DWLP_USER
 * slot, so nested windows do not disturb each other's state. A 10 ms timer in each window asks
 * whether the time since `opened` has run out, and voice_start resets that time when it tries to
 * play. message_ends and message_closed serve both kinds.
 */
#include "window_message.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "dlg_back.h"
#include "dlg_common.h"
#include "kv_control.h"
#include "res_path.h"
#include "resource_ids.h"
#include "voice_message.h"
#include "wav_join.h"

namespace {

// A line of the message holds 42 bytes (21 full-width characters).
constexpr int kLineBytes = 42;
// The several-line layout: lines of 14 pixels from the top of the text
// rectangle, the OK button 8 pixels under the last and 10 above the bottom
// edge, so that no line of a long message lies under the button.
constexpr int kTextTop = 12;
constexpr int kLineHeight = 14;
constexpr int kOkGap = 8;
constexpr int kOkMargin = 10;
// Where the single-line text and the OK button of the spoken windows lie.
constexpr RECT kVoiceTextRect{12, 12, 334, 60};
constexpr int kOkX = 100;
// Only the spoken window uses this fixed height; msg_init works out its own.
constexpr int kOkY = 60;
constexpr int kOkW = 144;
constexpr int kOkH = 28;
// Timed messages close after this long when no voice was played.
constexpr DWORD kCloseDelayMs = 4000;
// After a voice clip, the window stays this much longer than the clip.
constexpr DWORD kAfterVoiceMs = 1000;

// WM_DESTROY of a message window, spoken or not: the picture freed, its
// timer stopped, its text no longer the open one. Nothing of its place is
// kept: a message window always opens centred.
void message_closed(HWND dialog, ClsDlgBack& back, UINT_PTR timer) {
  back.Free();
  KillTimer(dialog, timer);
  common_dialog_text_set(dialog, nullptr);
}

// ---- WindowMessage ---------------------------------------------------------------

struct MsgState {
  const char* text = "";
  int multi_line = 0;
  int caption_flag = 0;
  const char* caption = nullptr;
  int lines = 1;
  ClsDlgBack back;
  std::unique_ptr<kvCWindowRef> ref;
  SIZE size{0, 0};
  UINT_PTR timer = 0;
  DWORD opened = 0;
};

// Null until WM_INITDIALOG has stored the pointer. Messages sent earlier during creation are
// declined for that reason.
MsgState* msg_state(HWND dialog) { return reinterpret_cast<MsgState*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

// In the several-line layout the bottom follows st.lines, so lines and multi_line must be settled
// before this is called. Five lines give 14 * 5 + 12 = 82.
RECT msg_text_rect(const MsgState& st) {
  return RECT{12, kTextTop, 334, st.multi_line ? kLineHeight * st.lines + kTextTop : 68};
}

// The lines the text takes when drawn in the text rectangle: at least one
// for every 42 bytes begun, more where words break earlier.
int msg_lines(const char* text) {
  const int bytes = static_cast<int>(std::strlen(text));
  // The rectangle starts with no height. DT_CALCRECT draws nothing but extends the bottom to fit
  // the text wrapped at 322 pixels. font_14 must exist by now, which is why msg_init calls
  // fonts_create first.
  RECT r{12, kTextTop, 334, kTextTop};
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font_14.GetFont());
  DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteDC(dc);
  // Rounds up to whole lines: 30 pixels give 43 / 14 = 3.
  const int drawn = (static_cast<int>(r.bottom - r.top) + kLineHeight - 1) / kLineHeight;
  // The larger count wins. 100 bytes give 100 / 42 + 1 = 3, but a text with many line breaks may
  // measure higher.
  return std::max(bytes / kLineBytes + 1, drawn);
}

BOOL msg_init(HWND dialog, MsgState& st) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&st));
  common_dialog_text_set(dialog, st.text);
  fonts_create();
  const int bytes = static_cast<int>(std::strlen(st.text));
  st.lines = msg_lines(st.text);
  // Long texts force the several-line layout from 84 bytes on. At 83 bytes the quotient is 1 and
  // the caller's choice stands; the flag is never switched off here.
  if (bytes / kLineBytes > 1) st.multi_line = 1;

  st.back.Load(ClsResPath(ClsResPath::kBack, "bg_dialog.bmp"));
  const SIZE pic = st.back.GetSize();
  const SIZE frame = dlg_frame_extra(dialog);
  const int caption_h = GetSystemMetrics(SM_CYCAPTION);
  st.size.cx = pic.cx + frame.cx;
  if (st.multi_line) {
    // The frame's extra height holds the caption bar already: it is
    // counted once.
    st.size.cy = msg_text_rect(st).bottom + kOkGap + kOkH + kOkMargin + frame.cy;
  } else {
    st.size.cy = pic.cy + frame.cy;
  }
  if (st.caption_flag == 0) {
    dlg_remove_caption(dialog);
    // Removing the title bar takes its height off the window, and this must happen before
    // centring.
    st.size.cy -= caption_h;
  }
  dlg_centre(dialog, st.size.cx, st.size.cy);

  st.ref = std::make_unique<kvCWindowRef>(dialog);
  // With three lines the text ends at 54, the button starts at 62, and its 28 pixels plus the
  // margin of 10 end the client area at 100. In the single-line layout the button keeps 44 pixels
  // from the bottom, the caption height being subtracted here when flag 1 left it in.
  const int y = st.multi_line ? msg_text_rect(st).bottom + kOkGap
                : st.caption_flag == 1 ? st.size.cy - caption_h - 44 : st.size.cy - 44;
  kvCBitmapButton* ok = dlg_bitmap_button(st.ref.get(), IDC_MSG_OK, "btn_ok.bmp", kOkX, y, kOkW, kOkH);
  if (st.caption) SetWindowTextA(dialog, st.caption);

  st.timer = SetTimer(dialog, kWinMsgTimer, 10, nullptr);
  // Without the timer the window could not close itself, so it ends at once with 0, unlike the 1
  // of an ordinary closing.
  if (st.timer == 0) {
    dlg_timer_failed(dialog);
    EndDialog(dialog, 0);
    return FALSE;
  }
  // WM_TIMER comes through the message loop, so this is set before the timer case first reads it.
  st.opened = dlg_now();
  if (ok) SetFocus(ok->GetHwnd());
  return FALSE;
}

void msg_paint(HWND dialog, MsgState& st) {
  // The single-line window keeps the picture's height and can use the common painting. In the
  // other layout the height follows the text, so the picture is stretched over the whole client
  // area.
  if (!st.multi_line) {
    dlg_paint_back_text(dialog, st.back, st.text, msg_text_rect(st));
    return;
  }
  RECT client{};
  GetClientRect(dialog, &client);
  kvCPaintDC dc(dialog);
  const HBITMAP picture = st.back.CleanSource();
  if (picture == nullptr) return;
  const SIZE pic = st.back.GetSize();
  dc.StretchBitmap(kvCRect(client.left, client.top, client.right, client.bottom), picture,
                   kvCRect(0, 0, pic.cx, pic.cy));
  dlg_text_draw(dc, st.text, msg_text_rect(st));
}

// The ways every message window ends with 1: its OK button (or Enter), the
// close box, or a click anywhere in it.
bool message_ends(HWND dialog, UINT msg, WPARAM wparam) {
  // IDCANCEL is not accepted, so Escape alone does not close a message. Mouse clicks count on
  // release, which keeps the button-up from going to the window underneath.
  const bool ok = msg == WM_COMMAND && (LOWORD(wparam) == IDC_MSG_OK || LOWORD(wparam) == IDOK);
  if (!ok && msg != WM_CLOSE && msg != WM_LBUTTONUP && msg != WM_RBUTTONUP) return false;
  EndDialog(dialog, 1);
  return true;
}

INT_PTR CALLBACK DlgWinMsg(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) return msg_init(dialog, *reinterpret_cast<MsgState*>(lparam));
  MsgState* st = msg_state(dialog);
  if (!st) return FALSE;
  // Runs before the switch, so the closing messages need no case of their own there.
  if (message_ends(dialog, msg, wparam)) return TRUE;
  switch (msg) {
    case WM_DRAWITEM:
      return dlg_draw_item(dialog, lparam);
    case WM_PAINT:
      msg_paint(dialog, *st);
      return TRUE;
    case WM_TIMER:
      // Tested at each 10 ms tick; dlg_timed_close_due decides from the opening time and the delay
      // whether to close.
      if (wparam == kWinMsgTimer && dlg_timed_close_due(st->opened, kCloseDelayMs)) EndDialog(dialog, 1);
      return TRUE;
    case WM_DESTROY:
      message_closed(dialog, st->back, kWinMsgTimer);
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- the spoken window ---------------------------------------------------------------

struct VoiceState {
  // Borrowed from the caller of voice_message_run, whose record must last until the window closes.
  const VoiceMessage* message = nullptr;
  ClsDlgBack back;
  std::unique_ptr<kvCWindowRef> ref;
  DWORD opened = 0;
  DWORD delay = kCloseDelayMs;
  // The joined clips while they play from memory. Playback is asynchronous, so the block must
  // outlive voice_start and is freed in WM_DESTROY.
  std::uint8_t* joined = nullptr;
  bool playing = false;
};

VoiceState* voice_state(HWND dialog) { return reinterpret_cast<VoiceState*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

BOOL voice_init(HWND dialog, VoiceState& st) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&st));
  const VoiceMessage& m = *st.message;
  common_dialog_text_set(dialog, m.text);
  fonts_create();
  if (m.font_16) SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font_16.GetFont()), FALSE);
  st.delay = kCloseDelayMs;
  const SIZE size = dlg_back_load(dialog, st.back, "bg_dialog.bmp");
  dlg_centre(dialog, size.cx, size.cy);
  st.ref = std::make_unique<kvCWindowRef>(dialog);
  kvCBitmapButton* ok = dlg_bitmap_button(st.ref.get(), IDC_MSG_OK, "btn_ok.bmp", kOkX, kOkY, kOkW, kOkH);
  if (SetTimer(dialog, m.timer_id, 10, nullptr) == 0) {
    dlg_timer_failed(dialog);
    EndDialog(dialog, 0);
    return FALSE;
  }
  st.opened = dlg_now();
  // Posted rather than called, so initialisation finishes and the window can appear before the
  // voice begins.
  PostMessageA(dialog, kMsgVoiceStart, 0, 0);
  if (ok) SetFocus(ok->GetHwnd());
  return FALSE;
}

// Starts the voice: every clip must lie in the folder the first one chose.
void voice_start(HWND dialog, VoiceState& st) {
  const VoiceMessage& m = *st.message;
  // A silent message leaves `delay` at kCloseDelayMs and `opened` at the time set in voice_init.
  if (m.clip_count <= 0 || !voice_wanted()) return;
  const std::string folder = voice_folder(m.clips[0]);
  for (int i = 0; i < m.clip_count; ++i) {
    // All clips are checked before anything plays, so a message is never spoken in part because a
    // file is absent. One missing clip ends the window with 0.
    if (!voice_clip_exists(folder, m.clips[i])) {
      voice_clip_missing(dialog, m.clips[i]);
      EndDialog(dialog, 0);
      return;
    }
  }
  ClsWavJoin join;
  join.SetFolder(folder.c_str());
  BOOL played = FALSE;
  int length_ms = 0;
  if (m.join) {
    // One entry more than the three clips, so a null always follows the last name.
    const char* names[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int i = 0; i < m.clip_count && i < 3; ++i) names[i] = m.clips[i];
    st.joined = join.Load(names);
    if (st.joined) {
      played = sndPlaySoundA(reinterpret_cast<LPCSTR>(st.joined), SND_ASYNC | SND_MEMORY);
      length_ms = join.LengthMs();
    }
  } else {
    const std::string path = folder + m.clips[0] + ".wav";
    // SND_NODEFAULT keeps the system's default sound from playing when the file cannot be found.
    played = sndPlaySoundA(path.c_str(), SND_ASYNC | SND_NODEFAULT);
    length_ms = join.wav_length_ms(m.clips[0]);
  }
  if (played) {
    st.playing = true;
    // A clip of 2500 ms keeps the window open for 3500 ms.
    st.delay = static_cast<DWORD>(length_ms) + kAfterVoiceMs;
  } else {
    // `delay` keeps its 4000 ms here, so the window still closes like a silent one.
    voice_failed();
  }
  // Counts from the start of the voice and not from the opening of the window, so time spent
  // loading clips does not shorten the display.
  st.opened = dlg_now();
}

INT_PTR CALLBACK DlgVoiceMsg(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) return voice_init(dialog, *reinterpret_cast<VoiceState*>(lparam));
  VoiceState* st = voice_state(dialog);
  if (!st) return FALSE;
  if (message_ends(dialog, msg, wparam)) return TRUE;
  switch (msg) {
    case WM_DRAWITEM:
      return dlg_draw_item(dialog, lparam);
    case WM_PAINT:
      dlg_paint_back_text(dialog, st->back, st->message->text, kVoiceTextRect);
      return TRUE;
    case kMsgVoiceStart:
      voice_start(dialog, *st);
      return TRUE;
    case WM_TIMER:
      if (wparam == st->message->timer_id && dlg_timed_close_due(st->opened, st->delay)) EndDialog(dialog, 1);
      return TRUE;
    case WM_DESTROY:
      // The sound is stopped before the image is freed; otherwise the player could go on reading
      // released memory.
      if (st->playing) sndPlaySoundA(nullptr, 0);
      st->playing = false;
      ClsWavJoin::FreeImage(st->joined);
      st->joined = nullptr;
      message_closed(dialog, st->back, st->message->timer_id);
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- the clips of the spoken announcements -------------------------------------------

// The place-name clip P_nnn of each base 0-164.
constexpr short kPlaceClip[165] = {
    42,  112, 41,  114, 134, 21,  132, 12,  1,   40,  99,  82,  14,  2,   75,  133, 126, 130, 139, 92,  89,
    38,  35,  113, 150, 96,  74,  100, 127, 31,  72,  147, 61,  36,  32,  49,  95,  140, 118, 106, 80,  148,
    50,  143, 141, 135, 26,  30,  28,  108, 53,  15,  24,  51,  7,   70,  29,  119, 19,  78,  8,   57,  22,
    65,  88,  58,  136, 111, 63,  103, 3,   131, 6,   39,  11,  69,  73,  10,  122, 97,  102, 129, 125, 25,
    33,  120, 44,  104, 5,   4,   59,  68,  151, 48,  9,   76,  66,  13,  110, 56,  109, 27,  47,  67,  79,
    105, 91,  45,  145, 20,  18,  86,  64,  23,  115, 52,  77,  138, 17,  87,  85,  137, 81,  16,  98,  116,
    34,  94,  124, 121, 83,  37,  60,  46,  107, 117, 149, 101, 54,  71,  128, 123, 84,  144, 90,  43,  55,
    93,  62,  142, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166,
};

// The sentence number selects the opening clip and the set of closings: four for sentence 0, three
// for sentence 1. The range tests in WindowWinMsg repeat these sizes and must change with them.
const char* const kOpening[2] = {"Z_01", "Z_06"};
const char* const kClosing0[4] = {"Z_02", "Z_03", "Z_04", "Z_05"};
const char* const kClosing1[3] = {"Z_07", "Z_08", "Z_09"};

}  // namespace

// ---- openers ---------------------------------------------------------------------

INT_PTR voice_message_run(const VoiceMessage& message, HWND owner) {
  // The state may live on the stack because DialogBoxParamA returns only after the window has
  // closed.
  VoiceState st;
  st.message = &message;
  return DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_WIN_MSG), owner, DlgVoiceMsg, reinterpret_cast<LPARAM>(&st));
}

int WindowMessage(const char* text, int multi_line, int caption_flag, const char* caption, HWND owner) {
  MsgState st;
  st.text = text ? text : "";
  st.multi_line = multi_line;
  st.caption_flag = caption_flag;
  st.caption = caption;
  // The result is 1 after any ordinary or timed closing, 0 when the timer could not be set, and -1
  // when the dialog could not be created.
  return static_cast<int>(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_WIN_MSG), dlg_owner_active_or_main(owner),
                                          DlgWinMsg, reinterpret_cast<LPARAM>(&st)));
}

void WindowWinMsg(const char* text, int sentence, int place, int ending, HWND owner) {
  VoiceMessage m;
  m.text = text ? text : "";
  m.timer_id = kWinMsgVoiceTimer;
  m.join = true;
  // Sentence 1 with ending 3 is refused because kClosing1 has only three entries. Any unknown
  // combination leaves clip_count at 0, and the text is shown without a voice.
  const bool known = (sentence == 0 && ending >= 0 && ending < 4) || (sentence == 1 && ending >= 0 && ending < 3);
  // Declared outside the block below because m.clips keeps a pointer to it until the window
  // closes.
  char place_clip[16] = {};
  if (known && place >= 0 && place < 165) {
    // Place 0 looks up 42 and becomes "P_042".
    std::snprintf(place_clip, sizeof place_clip, "P_%03d", kPlaceClip[place]);
    m.clips[0] = kOpening[sentence];
    m.clips[1] = place_clip;
    m.clips[2] = sentence == 0 ? kClosing0[ending] : kClosing1[ending];
    m.clip_count = 3;
  }
  voice_message_run(m, dlg_owner_active_or_main(owner));
}
