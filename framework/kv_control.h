// Control objects bound to the items of a dialog's template: keyboard and
// focus handling, character filtering, and the owner-drawn bitmap button
// whose four looks are cut from one picture strip. Made with `new`, they
// delete themselves when their control window is destroyed.
#pragma once

#include <memory>
#include <string>

#include "kv_gdi.h"
#include "kv_window.h"

// Notifications a control posts to its parent when the option is on.
constexpr UINT kCtlNotifyEscape = WM_USER + 100;
constexpr UINT kCtlNotifyKey = WM_USER + 101;
constexpr UINT kCtlNotifySetFocus = WM_USER + 102;
constexpr UINT kCtlNotifyKillFocus = WM_USER + 103;

class kvCControl : public kvCWindow {
 public:
  kvCControl(const char* class_name, kvCWindow* parent, int id, DWORD style);

  // Binds to the parent's item of this id when not yet bound; 1 when bound.
  int AttachToItem();
  int OnMessage(kvCMsg& m) override;

  void SetMouseFocus(BYTE on) { mouse_focus_ = on; }
  void SetEnterClicks(BYTE on) { enter_clicks_ = on; }
  void SetPrevControl(kvCWindow* w) { prev_ = w; }
  void SetNextControl(kvCWindow* w) { next_ = w; }
  void SetEscapeNotify(BYTE on) { escape_notify_ = on; }
  void SetKeyNotify(BYTE on) { key_notify_ = on; }
  void SetFocusNotify(BYTE on) { focus_notify_ = on; }
  DWORD GetStyle() const { return style_; }

 protected:
  BYTE enter_clicks_ = 0;
  kvCWindow* prev_ = nullptr;  // Shift+Tab and Up
  kvCWindow* next_ = nullptr;  // Tab and Down
  BYTE escape_notify_ = 0;
  BYTE key_notify_ = 0;
  BYTE focus_notify_ = 0;
  BYTE mouse_focus_ = 0;
};

class kvCButton : public kvCControl {
 public:
  kvCButton(kvCWindow* parent, int id, DWORD style = 0x10020) : kvCControl("Button", parent, id, style) {}
  static kvCWindow* Factory(kvCWindow* parent, int id) { return new kvCButton(parent, id); }
};

class kvCCheckBox : public kvCButton {
 public:
  // Tab stop, automatic check box.
  kvCCheckBox(kvCWindow* parent, int id) : kvCButton(parent, id, 0x10003) {}
  static kvCWindow* Factory(kvCWindow* parent, int id) { return new kvCCheckBox(parent, id); }
};

class kvCScrollBar : public kvCControl {
 public:
  kvCScrollBar(kvCWindow* parent, int id) : kvCControl("ScrollBar", parent, id, 0) {}
  static kvCWindow* Factory(kvCWindow* parent, int id) { return new kvCScrollBar(parent, id); }
};

class kvCEdit : public kvCControl {
 public:
  kvCEdit(kvCWindow* parent, int id, DWORD style = 0) : kvCControl("Edit", parent, id, style) {}
  static kvCWindow* Factory(kvCWindow* parent, int id) { return new kvCEdit(parent, id); }

  // Characters typed outside the allowed set, or inside the forbidden one,
  // are swallowed; control codes below 20 always go through.
  int OnMessage(kvCMsg& m) override;
  void SetAllowedChars(const char* text);
  void SetForbiddenChars(const char* text);

 protected:
  bool has_allowed_ = false;
  std::string allowed_;
  bool has_forbidden_ = false;
  std::string forbidden_;
};

class kvCNumEdit : public kvCEdit {
 public:
  // Border, tab stop, automatic horizontal scroll; digits, point and minus.
  kvCNumEdit(kvCWindow* parent, int id);
  static kvCWindow* Factory(kvCWindow* parent, int id) { return new kvCNumEdit(parent, id); }
  void SetValue(int value, int scale) { SetNumber(value, scale); }
  int GetValue(int scale) { return GetNumber(scale); }
};

class kvCBitmapButton : public kvCButton {
 public:
  // The dialogs pass 0x1000B: tab stop, owner-drawn.
  kvCBitmapButton(kvCWindow* parent, int id, DWORD style) : kvCButton(parent, id, style) {}
  ~kvCBitmapButton() override = default;

  // The strip's four frames: normal, focus, pressed, disabled from left to
  // right, drawn from the strip itself. A picture that fails is reported;
  // the frames held before stay.
  void SetBitmap(const char* path);
  // 1 shows the button pressed whatever its state; invalidate to see it.
  void SetPressed(BYTE pressed) { pressed_ = pressed; }
  void SetTransparent(BYTE on, COLORREF key) {
    transparent_ = on;
    key_ = key;
  }
  void SetNoDisabledFrame(BYTE on) { no_disabled_ = on; }
  void SetCaption(BYTE on) { caption_ = on; }
  void OnDrawItem(DRAWITEMSTRUCT* item) override;

  enum Frame { kNormal = 0, kPressed = 1, kDisabled = 2, kFocus = 3 };
  // The strip the frames are drawn from (null before a strip was set), and
  // a frame's rectangle in it.
  HBITMAP GetStrip() const { return strip_ ? strip_->GetHandle() : nullptr; }
  kvCRect GetFrameRect(int which) const;
  const kvCRect& GetFrameRect() const { return frame_rect_; }

 private:
  void DrawFrame(kvCDC& dc, int x, int y, int which);

  std::shared_ptr<const kvCPicture> strip_;
  bool framed_ = false;  // a strip was set (it may have come back empty)
  COLORREF key_ = 0;
  BYTE transparent_ = 0;
  BYTE pressed_ = 0;
  BYTE no_disabled_ = 0;
  BYTE caption_ = 0;
  kvCRect frame_rect_;
};
