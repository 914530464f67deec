/*
 * Binds C++ objects to windows: Attach stores the object's pointer as a window property and swaps
 * in common_wnd_proc, which looks the object up again for each message and passes it to Dispatch.
 * A handler that returns nonzero ends the message; otherwise the procedure saved by Attach
 * receives it. Detach undoes the binding, and runs from the destructor and at WM_DESTROY. Objects
 * made with the class's own new are deleted at WM_DESTROY, which the constructor arranges by
 * comparing its address with the last block allocated.
 */
#include "kv_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "kv_app.h"

namespace {

// The block most recently returned by the window classes' `new`: the
// constructor that runs on it knows its object lives on the heap.
void* g_pending_alloc = nullptr;

constexpr const char* kProp = "w+";
constexpr const char* kLookupMutex = "KRZ_MUT_GETWIN";

}  // namespace

void* kvCWindow::operator new(std::size_t size) {
  void* block = ::operator new(size);
  g_pending_alloc = block;
  return block;
}

void kvCWindow::operator delete(void* block) noexcept { ::operator delete(block); }

// The address matches only when this object starts at the block operator new just returned. The
// pending pointer is then cleared, so that a later object built at the same address by other means
// is not taken for one that deletes itself.
kvCWindow::kvCWindow(const char* class_name, kvCWindow* parent, int id) {
  Init(class_name, parent, id);
  auto_delete_ = (static_cast<void*>(this) == g_pending_alloc) ? 1 : 0;
  g_pending_alloc = nullptr;
}

kvCWindow::kvCWindow(NoAutoDelete, const char* class_name) { Init(class_name, nullptr, 0); }

void kvCWindow::Init(const char* class_name, kvCWindow* parent, int id) {
  kv_app();  // the lookup mutex exists from the first window object on
  if (class_name) class_name_ = class_name;
  wc_.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc_.lpfnWndProc = DefWindowProcA;
  wc_.cbClsExtra = 0;
  wc_.cbWndExtra = 0;
  wc_.hInstance = kv_app().GetInstance();
  wc_.hIcon = nullptr;
  wc_.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc_.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc_.lpszMenuName = nullptr;
  // This points into class_name_, so the string must not change between here and the
  // RegisterClassA call in Create.
  wc_.lpszClassName = class_name_.empty() ? nullptr : class_name_.c_str();
  style_ = parent ? (WS_CHILD | WS_VISIBLE) : 0;
  parent_ = parent;
  id_ = id;
}

kvCWindow::~kvCWindow() { Detach(false); }

BOOL kvCWindow::Destroy() { return DestroyWindow(hwnd_); }

bool kvCWindow::Create() {
  WNDCLASSA known{};
  HINSTANCE instance = kv_app().GetInstance();
  const char* cls = class_name_.empty() ? nullptr : class_name_.c_str();
  // The class is registered with DefWindowProcA, which then becomes the saved procedure. For a
  // class that is already known, such as a system control, the saved procedure is that class's
  // own.
  if (cls && !GetClassInfoA(instance, cls, &known) && !GetClassInfoA(nullptr, cls, &known)) RegisterClassA(&wc_);
  HWND h = CreateWindowExA(ex_style_, cls, window_name_, style_, x_, y_, width_, height_,
                           parent_ ? parent_->GetHwnd() : nullptr,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), instance, &create_word_);
  // Binding happens only after CreateWindowExA returns, so messages sent during creation,
  // WM_CREATE among them, go to the class's procedure and not to the object's handlers.
  if (h) Attach(h, false);
  return hwnd_ != nullptr;
}

int kvCWindow::OnMessage(kvCMsg&) { return 0; }
int kvCWindow::OnCommand(kvCMsg&, int, int) { return 0; }
int kvCWindow::OnNotify(kvCMsg&, WPARAM, LPARAM) { return 0; }
void kvCWindow::OnDrawItem(DRAWITEMSTRUCT*) {}

kvCWindow* kvCWindow::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  kv_app();
  HANDLE mutex = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, kLookupMutex);
  // If the mutex cannot be opened, the lookup goes ahead without it.
  if (mutex) WaitForSingleObject(mutex, INFINITE);
  auto* found = static_cast<kvCWindow*>(GetPropA(hwnd, kProp));
  if (mutex) {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  }
  return found;
}

void kvCWindow::Attach(HWND hwnd, bool keep_proc) {
  hwnd_ = hwnd;
  SetPropA(hwnd, kProp, this);
  if (!keep_proc) {
    // The old procedure must be read before it is replaced; it is both the fallback for unhandled
    // messages and what Detach puts back.
    prev_proc_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(common_wnd_proc));
  }
}

void kvCWindow::Detach(bool keep_proc) {
  if (!hwnd_) return;
  // An object bound with the procedure kept has none saved: the window's
  // own procedure must not be overwritten with nothing.
  if (!keep_proc && prev_proc_) SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev_proc_));
  RemovePropA(hwnd_, kProp);
  // Clearing the handle makes a second Detach do nothing, as when the destructor runs after
  // WM_DESTROY has already unbound the object.
  hwnd_ = nullptr;
}

int kvCWindow::Dispatch(kvCMsg& m) {
  switch (m.msg) {
    case WM_NOTIFY: return OnNotify(m, m.wParam, m.lParam);
    case WM_COMMAND: return OnCommand(m, LOWORD(m.wParam), HIWORD(m.wParam));
    default: return OnMessage(m);
  }
}

BOOL kvCWindow::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  // The leading :: is needed in these wrappers, since the member of the same name hides the API
  // function.
  return ::MoveWindow(hwnd_, x, y, width, height, repaint);
}
BOOL kvCWindow::InvalidateRect(const RECT* rect, BOOL erase) { return ::InvalidateRect(hwnd_, rect, erase); }
BOOL kvCWindow::UpdateWindow() { return ::UpdateWindow(hwnd_); }
BOOL kvCWindow::GetClientRect(RECT* rect) { return ::GetClientRect(hwnd_, rect); }
BOOL kvCWindow::GetWindowRect(RECT* rect) { return ::GetWindowRect(hwnd_, rect); }
BOOL kvCWindow::SetWindowText(const char* text) { return ::SetWindowTextA(hwnd_, text); }
BOOL kvCWindow::ShowWindow(int cmd) { return ::ShowWindow(hwnd_, cmd); }
BOOL kvCWindow::ClientToScreen(POINT* pt) { return ::ClientToScreen(hwnd_, pt); }
HWND kvCWindow::SetFocus() { return ::SetFocus(hwnd_); }
UINT_PTR kvCWindow::SetTimer(UINT_PTR id, UINT elapse_ms, TIMERPROC proc) {
  return ::SetTimer(hwnd_, id, elapse_ms, proc);
}

BOOL kvCWindow::EnableWindow(BOOL enable) { return hwnd_ ? ::EnableWindow(hwnd_, enable) : FALSE; }
BOOL kvCWindow::KillTimer(UINT_PTR id) { return ::KillTimer(hwnd_, id); }
LRESULT kvCWindow::SendMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  return ::SendMessageA(hwnd_, msg, wparam, lparam);
}
BOOL kvCWindow::PostMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  return ::PostMessageA(hwnd_, msg, wparam, lparam);
}
LONG kvCWindow::GetWindowLong(int index) { return ::GetWindowLongA(hwnd_, index); }
LONG kvCWindow::SetWindowLong(int index, LONG value) { return ::SetWindowLongA(hwnd_, index, value); }
kvCWindow* kvCWindow::GetDlgItem(int id) { return FromHandle(::GetDlgItem(hwnd_, id)); }
kvCWindow* kvCWindow::GetParent() { return FromHandle(::GetParent(hwnd_)); }

void kvCWindow::SetNumber(int value, int scale) {
  char buf[32];
  if (scale == 1000 || scale == 100 || scale == 10) {
    // Example: -50 at scale 1000 gives whole 0 and part 50, written as "-0.050"; -1234 at scale
    // 100 gives "-12.34", its sign coming from the whole part.
    int whole = value / scale;
    int part = std::abs(value % scale);
    int places = scale == 1000 ? 3 : scale == 100 ? 2 : 1;
    // A negative value above -1 keeps its sign although its whole part is 0.
    const char* sign = (value < 0 && whole == 0) ? "-" : "";
    std::snprintf(buf, sizeof buf, "%s%d.%0*d", sign, whole, places, part);
  } else {
    std::snprintf(buf, sizeof buf, "%d", value);
  }
  SetWindowText(buf);
}

int kvCWindow::GetNumber(int scale) {
  std::string text = GetText();
  const char* s = text.c_str();
  long whole = std::strtol(s, nullptr, 10);
  // Text without a point still counts as whole units: "7" at scale 100 returns 700.
  long value = whole * scale;
  const char* point = std::strchr(s, '.');
  if (!point) return static_cast<int>(value);
  long frac = std::strtol(point + 1, nullptr, 10);
  // The sign is that of the whole part, or the written '-' when it is 0.
  const char* p = s;
  while (*p == ' ') ++p;
  bool negative = value < 0 || (value == 0 && *p == '-');
  // Magnitudes are added first and the sign applied last: "-12.34" at scale 100 is 1200 + 34, then
  // -1234. Adding 34 to -1200 directly would give -1166.
  long sum = std::labs(value) + frac;
  return static_cast<int>(negative ? -sum : sum);
}

std::string kvCWindow::GetText() {
  int n = GetWindowTextLengthA(hwnd_);
  if (n <= 0) return std::string();
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  int got = GetWindowTextA(hwnd_, s.data(), n + 1);
  // The reported length can exceed the text really copied, so the string is cut to the count
  // GetWindowTextA returns, which also drops the terminator.
  s.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return s;
}

HFONT kvCWindow::GetFont() { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }

kvCWindowRef::kvCWindowRef(HWND hwnd) : kvCWindow(NoAutoDelete{}, nullptr) {
  // Attaching with replacement is what fills prev_proc_, so the procedure can be restored at once.
  Attach(hwnd, false);
  // The window keeps its own procedure: only the property and the object
  // are added.
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev_proc_));
}

LRESULT CALLBACK common_wnd_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  kvCWindow* object = kvCWindow::FromHandle(hwnd);
  if (!object) return DefWindowProcA(hwnd, msg, wparam, lparam);
  kvCMsg m{msg, wparam, lparam, 0};
  WNDPROC prev = object->GetPrevProc();
  auto route = [&]() -> LRESULT {
    if (object->Dispatch(m)) return m.result;
    return prev ? CallWindowProcA(prev, hwnd, msg, wparam, lparam) : DefWindowProcA(hwnd, msg, wparam, lparam);
  };
  if (msg == WM_DESTROY) {
    // Handlers see WM_DESTROY while the object is still bound; the result is kept in a local
    // because the object may be gone before the return.
    LRESULT r = route();
    if (object->IsAutoDelete())
      delete object;
    else
      object->Detach(false);
    return r;
  }
  if (msg == WM_DRAWITEM && lparam) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
    // Drawing goes to the child's object, and the parent's handlers are skipped. A control with no
    // bound object falls through to normal routing.
    if (kvCWindow* child = kvCWindow::FromHandle(::GetDlgItem(hwnd, static_cast<int>(item->CtlID)))) {
      child->OnDrawItem(item);
      return 1;
    }
  }
  return route();
}
