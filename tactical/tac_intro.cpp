/*
 * Shows a scenario's briefing as a modal, full-page dialog driven by a text script. The script is
 * split into lines, and each page is composed off screen into a bitmap that painting merely
 * copies. A left click draws the next page or, at the end, closes; a right click cancels. The
 * dialog procedure and drawing helpers share one state object through a global pointer, so they
 * work only while a briefing runs.
 */
#include "tac_intro.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "bgm.h"
#include "dlg_back.h"
#include "dlg_modal.h"
#include "kv_error.h"
#include "kv_gdi.h"
#include "resource_ids.h"
#include "tac_window.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kLineStep = 18;
constexpr int kMusic = 16;

// Lead-byte ranges of Shift-JIS two-byte characters.
bool lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool starts(const std::string& line, const char* word) { return line.compare(0, std::strlen(word), word) == 0; }

struct Intro {
  std::vector<std::string> lines;
  std::size_t index = 0;
  bool ended = false;
  std::unique_ptr<kvCBitmap> back;     // the clean background
  std::unique_ptr<kvCBitmap> picture;  // the page's picture
  std::unique_ptr<kvCBitmap> page;     // what the window shows
  std::string missing;                 // pictures already named as missing
};
Intro* g_intro = nullptr;

std::unique_ptr<kvCBitmap> picture_load(HWND dialog, const std::string& path, bool report) {
  auto b = std::make_unique<kvCBitmap>();
  try {
    // A file that is absent skips the load, and one that fails to load throws; either way the
    // bitmap stays invalid and takes the path below.
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) b->Load(path.c_str(), 0);
  } catch (kvCError* e) {
    delete e;
  }
  if (b->IsValid()) return b;
  // The bars around each path keep one name from matching part of another, so each missing picture
  // is announced once per briefing.
  if (report && g_intro->missing.find("|" + path + "|") == std::string::npos) {
    g_intro->missing += "|" + path + "|";
    MessageBoxA(dialog, (path + " が見つかりません").c_str(), "ブリーフィング", MB_OK | MB_ICONWARNING);
  }
  return nullptr;
}

void picture_centred(HDC dc, int* left, int* top) {
  *left = *top = 0;
  if (!g_intro->picture) return;
  // A 640 x 480 picture lands at 192, 144, which puts the page's text origin at 280, 160. Without
  // a picture both offsets stay 0.
  const SIZE s = g_intro->picture->GetSize();
  *left = (kWidth - s.cx) / 2;
  *top = (kHeight - s.cy) / 2;
  dc_draw_whole_bitmap(dc, *left, *top, g_intro->picture->GetHandle());
}

void page_draw(HWND dialog) {
  Intro& st = *g_intro;
  const TacIntroPage page = tac_intro_page(st.lines, st.index);
  // A page that names no picture keeps the previous one, including any darkening done to it. A
  // named picture that cannot be loaded clears it.
  if (!page.picture.empty())
    st.picture = picture_load(dialog, "tactics/scnmap/scn/" + page.picture + ".bmp", true);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old_bmp = SelectObject(dc, st.page->GetHandle());
  PatBlt(dc, 0, 0, kWidth, kHeight, BLACKNESS);
  if (st.back) dc_draw_whole_bitmap(dc, 0, 0, st.back->GetHandle());
  int left, top;
  picture_centred(dc, &left, &top);
  // The page's lines in script order: a tone-down darkens the picture
  // where it stands and draws it again over what came before.
  fonts_create();
  HGDIOBJ old_font = SelectObject(dc, font_16.GetFont());
  SetBkMode(dc, TRANSPARENT);
  const int x = left + 88, y0 = top + 16;
  for (const TacIntroPage::Line& line : page.lines) {
    if (line.tonedown) {
      if (st.picture) {
        // This changes the stored picture itself, so a second tone-down darkens it further.
        // Redrawing it also covers text already written over it on this page.
        tac_intro_tonedown(st.picture->GetHandle());
        picture_centred(dc, &left, &top);
      }
      continue;
    }
    const int n = static_cast<int>(line.text.size());
    // Black text offset by two pixels goes first as a shadow, then the white text over it.
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutA(dc, x + 2, y0 + line.y + 2, line.text.c_str(), n);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutA(dc, x, y0 + line.y, line.text.c_str(), n);
  }
  SelectObject(dc, old_font);
  // The page bitmap must leave this context before painting, because a bitmap can be selected into
  // only one device context at a time.
  SelectObject(dc, old_bmp);
  DeleteDC(dc);
  st.index = page.next;
  st.ended = page.ended;
  InvalidateRect(dialog, nullptr, FALSE);
  UpdateWindow(dialog);
}

BOOL intro_init(HWND dialog, TAC_LAUNCH* launch) {
  Intro& st = *g_intro;
  bgm_play(kMusic);
  st.back = picture_load(dialog, "tactics/scnmap/scn/999.bmp", true);
  HDC screen = GetDC(nullptr);
  // The page bitmap has to exist before the first page_draw, which selects it without a test.
  st.page = std::make_unique<kvCBitmap>(screen, kWidth, kHeight);
  ReleaseDC(nullptr, screen);
  (void)launch;
  MoveWindow(dialog, 0, 0, kWidth, kHeight, FALSE);
  page_draw(dialog);
  return TRUE;
}

INT_PTR CALLBACK tac_intro_proc(HWND dialog, UINT msg, WPARAM, LPARAM lparam) {
  if (msg == WM_INITDIALOG) return intro_init(dialog, reinterpret_cast<TAC_LAUNCH*>(lparam));
  if (!g_intro) return FALSE;
  Intro& st = *g_intro;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(dialog, &ps);
      if (st.page) dc_draw_whole_bitmap(dc, 0, 0, st.page->GetHandle());
      EndPaint(dialog, &ps);
      return TRUE;
    }
    case WM_LBUTTONDOWN:
      // After "@end", or once the script has no line left, a click closes.
      if (st.ended || st.index >= st.lines.size())
        EndDialog(dialog, IDOK);
      else
        page_draw(dialog);
      return TRUE;
    case WM_RBUTTONDOWN:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case WM_CLOSE:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    // Releases the bitmaps and lines while the state object itself lives on in tac_intro_show.
    case WM_DESTROY:
      bgm_stop();
      st.picture.reset();
      st.back.reset();
      st.page.reset();
      st.lines.clear();
      return TRUE;
    default:
      return FALSE;
  }
}

bool script_read(const char* path, std::string* out) {
  HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  char buf[4096];
  DWORD got = 0;
  while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got > 0) out->append(buf, got);
  CloseHandle(f);
  return true;
}

}  // namespace

std::vector<std::string> tac_intro_parse(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // A last line without a newline is kept, while a newline at the very end adds no empty line.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    if (line.size() > TAC_INTRO_LINE_MAX) {
      std::size_t keep = 0;
      // Walks from the start because a byte's role depends on those before it. Were the limit 80,
      // a two-byte character starting at offset 79 would be dropped whole, leaving 79 bytes
      // instead of half a character.
      while (keep < line.size()) {
        const std::size_t w = lead_byte(static_cast<unsigned char>(line[keep])) ? 2 : 1;
        if (keep + w > TAC_INTRO_LINE_MAX) break;
        keep += w;
      }
      line.resize(keep);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

TacIntroPage tac_intro_page(const std::vector<std::string>& lines, std::size_t index) {
  TacIntroPage p;
  // A picture is recognised only as the first line of a page; "@bmp,012" gives "012". Further down
  // the same text would be printed as an ordinary line.
  if (index < lines.size() && starts(lines[index], "@bmp,")) p.picture = lines[index++].substr(5);
  int y = 0;
  for (int n = 0; n < TAC_INTRO_PAGE_LINES && index < lines.size(); ++n) {
    const std::string& line = lines[index];
    // "@wait" is consumed, so the next page starts after it. "@end" is not: the index stays on it
    // and the flag tells the dialog to close. If a page fills up just before "@end", one more page
    // without text follows.
    if (starts(line, "@wait")) {
      ++index;
      break;
    }
    if (starts(line, "@end")) {
      p.ended = true;
      break;
    }
    TacIntroPage::Line l;
    // A tone-down takes up a row like any text, so the line after it stands 18 pixels lower.
    l.tonedown = starts(line, "@tonedown");
    if (!l.tonedown) l.text = line;
    l.y = y;
    p.lines.push_back(std::move(l));
    ++index;
    y += kLineStep;
  }
  p.next = index;
  return p;
}

// Darkens the bitmap in place to 60 percent by way of a 16-bit copy. The bitmap must not be
// selected into a device context during the call, as GetDIBits and SetDIBits require.
void tac_intro_tonedown(HBITMAP picture) {
  BITMAP bm{};
  if (!picture || !GetObjectA(picture, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = bm.bmWidth;
  // A negative height asks for top-down rows, so row y begins at y * stride.
  bi.bmiHeader.biHeight = -bm.bmHeight;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 16;
  bi.bmiHeader.biCompression = BI_RGB;
  // Rows are padded to four bytes: 5 pixels take 10 bytes and occupy 12.
  const int stride = (bm.bmWidth * 2 + 3) & ~3;
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * static_cast<std::size_t>(bm.bmHeight));
  HDC dc = GetDC(nullptr);
  if (GetDIBits(dc, picture, 0, static_cast<UINT>(bm.bmHeight), bits.data(), &bi, DIB_RGB_COLORS)) {
    for (int y = 0; y < bm.bmHeight; ++y) {
      for (int x = 0; x < bm.bmWidth; ++x) {
        std::uint8_t* p = bits.data() + y * stride + x * 2;
        const unsigned v = p[0] | p[1] << 8;
        // Each pixel holds three 5-bit channels, scaled with the fraction dropped: 31 becomes 18,
        // so white 0x7FFF turns into 0x4A52.
        const unsigned r = ((v >> 10) & 31) * 60 / 100, g = ((v >> 5) & 31) * 60 / 100, b = (v & 31) * 60 / 100;
        const unsigned w = r << 10 | g << 5 | b;
        p[0] = static_cast<std::uint8_t>(w & 0xFF);
        p[1] = static_cast<std::uint8_t>(w >> 8);
      }
    }
    SetDIBits(dc, picture, 0, static_cast<UINT>(bm.bmHeight), bits.data(), &bi, DIB_RGB_COLORS);
  }
  ReleaseDC(nullptr, dc);
}

// The briefing owns this bitmap; the handle is valid only until the dialog is destroyed.
HBITMAP tac_intro_page_bitmap() { return g_intro && g_intro->page ? g_intro->page->GetHandle() : nullptr; }
std::size_t tac_intro_index() { return g_intro ? g_intro->index : 0; }
bool tac_intro_ended() { return g_intro && g_intro->ended; }

int tac_intro_show(HWND parent, TAC_LAUNCH* launch) {
  if (!launch) return 0;
  char path[64];
  // Map number 7 reads "007.dat".
  std::snprintf(path, sizeof path, "tactics/scnmap/scn/%03d.dat", launch->map_no);
  std::string text;
  // A scenario without a script starts without a briefing.
  if (!script_read(path, &text)) return 0;
  // The state can live on the stack because the modal call does not return until the dialog has
  // closed. The dialog's result is ignored, so 1 means the briefing was started, not that it was
  // read to the end.
  Intro st;
  st.lines = tac_intro_parse(text);
  dlg_run_modal(g_intro, st, IDD_TACTICS, parent, tac_intro_proc, reinterpret_cast<LPARAM>(launch));
  return 1;
}
