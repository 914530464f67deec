// Window objects: a kvCWindow is bound to its window through the property
// "w+", and the window's messages reach the object's virtual handlers.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win32.h"

// One message as the handlers see it. A handler that wants a specific
// answer writes it into `result` and returns nonzero.
struct kvCMsg {
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
};

class kvCWindow {
 public:
  // A window of class `class_name` (null for none), child `id` of `parent`.
  // An object made with this class's `new` deletes itself when its window
  // is destroyed; one on the stack or inside another object only unbinds.
  kvCWindow(const char* class_name = nullptr, kvCWindow* parent = nullptr, int id = 0);
  virtual ~kvCWindow();
  kvCWindow(const kvCWindow&) = delete;
  kvCWindow& operator=(const kvCWindow&) = delete;

  static void* operator new(std::size_t size);
  static void operator delete(void* block) noexcept;

  virtual BOOL Destroy();
  // Registers the class when nobody knows it, creates the window and binds
  // to it (its procedure replaced). True when the object has a window.
  virtual bool Create();
  virtual int OnMessage(kvCMsg& m);
  virtual int OnCommand(kvCMsg& m, int id, int code);
  virtual int OnNotify(kvCMsg& m, WPARAM wparam, LPARAM lparam);
  // Drawing of an owner-drawn item; the parent's common procedure calls it
  // for WM_DRAWITEM. Controls override it.
  virtual void OnDrawItem(DRAWITEMSTRUCT* item);

  // The object bound to `hwnd`, or null.
  static kvCWindow* FromHandle(HWND hwnd);
  // Binds to `hwnd`; unless `keep_proc`, the window's procedure is saved and
  // replaced by the common window procedure.
  void Attach(HWND hwnd, bool keep_proc = false);
  // Unbinds (nothing when unbound); unless `keep_proc`, the saved procedure
  // is put back.
  void Detach(bool keep_proc = false);
  // WM_NOTIFY to OnNotify, WM_COMMAND to OnCommand, the rest to OnMessage.
  int Dispatch(kvCMsg& m);

  HWND GetHwnd() const { return hwnd_; }
  bool IsAutoDelete() const { return auto_delete_ != 0; }
  WNDPROC GetPrevProc() const { return prev_proc_; }
  int GetId() const { return id_; }

  // Thin wrappers over the window's handle.
  BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  BOOL InvalidateRect(const RECT* rect = nullptr, BOOL erase = TRUE);
  BOOL UpdateWindow();
  BOOL GetClientRect(RECT* rect);
  BOOL GetWindowRect(RECT* rect);
  BOOL SetWindowText(const char* text);
  BOOL ShowWindow(int cmd);
  // Enables (flag nonzero) or disables the window; the previous state as
  // EnableWindow gives it (nonzero when it was disabled).
  BOOL EnableWindow(BOOL enable);
  BOOL ClientToScreen(POINT* pt);
  HWND SetFocus();
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse_ms, TIMERPROC proc = nullptr);
  BOOL KillTimer(UINT_PTR id);
  LRESULT SendMessage(UINT msg, WPARAM wparam = 0, LPARAM lparam = 0);
  BOOL PostMessage(UINT msg, WPARAM wparam = 0, LPARAM lparam = 0);
  LONG GetWindowLong(int index);
  LONG SetWindowLong(int index, LONG value);
  // The objects bound to the child `id` and to the parent window.
  kvCWindow* GetDlgItem(int id);
  kvCWindow* GetParent();

  // A fixed-point number as window text: scale 1000, 100 or 10 writes that
  // many places after the point; any other scale writes the plain value.
  void SetNumber(int value, int scale);
  // Reads it back: the digits after the point are taken as written, so the
  // text must carry exactly the places SetNumber writes.
  int GetNumber(int scale);
  std::string GetText();
  HFONT GetFont();

 protected:
  // For kvCWindowRef: takes no part in the auto-delete rule.
  struct NoAutoDelete {};
  kvCWindow(NoAutoDelete, const char* class_name);

  WNDPROC prev_proc_ = nullptr;
  int auto_delete_ = 0;
  HWND hwnd_ = nullptr;
  std::string class_name_;
  WNDCLASSA wc_{};
  const char* window_name_ = nullptr;
  DWORD style_ = 0;
  DWORD ex_style_ = 0;
  int x_ = CW_USEDEFAULT;
  int y_ = CW_USEDEFAULT;
  int width_ = CW_USEDEFAULT;
  int height_ = CW_USEDEFAULT;
  kvCWindow* parent_ = nullptr;
  int id_ = 0;
  int create_word_ = 0;

 private:
  void Init(const char* class_name, kvCWindow* parent, int id);
};

// An object bound to a window that exists already, without taking over its
// procedure: the window keeps its own procedure and gains the property.
class kvCWindowRef : public kvCWindow {
 public:
  explicit kvCWindowRef(HWND hwnd);
};

// The procedure of every window whose procedure an object replaced.
LRESULT CALLBACK common_wnd_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
