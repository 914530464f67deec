// The class library's drawing classes: the rectangle, holders of GDI
// handles, the bitmap with its file reader and converter, the device
// contexts with their drawing operations (the colour-key blit among them)
// and the font.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kv_error.h"
#include "kv_file.h"
#include "platform/win32.h"

// The Win32 RECT layout; right and bottom are exclusive where GDI sees it.
class kvCRect : public RECT {
 public:
  kvCRect() : RECT{0, 0, 0, 0} {}
  kvCRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}

  int SetLeft(int v) { return left = v; }
  int SetTop(int v) { return top = v; }
  int SetRight(int v) { return right = v; }
  int SetBottom(int v) { return bottom = v; }
  int SetWidth(int w) { return right = left + w; }
  int SetHeight(int h) { return bottom = top + h; }
  int GetLeft() const { return left; }
  int GetTop() const { return top; }
  int GetRight() const { return right; }
  int GetBottom() const { return bottom; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
  void Offset(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  // Every edge included, whatever the order of the corners.
  bool Contains(POINT p) const;
};
static_assert(sizeof(kvCRect) == sizeof(RECT));

class kvCGdiObject {
 public:
  kvCGdiObject() = default;
  explicit kvCGdiObject(HGDIOBJ h) : handle_(h) {}
  bool IsValid() const { return handle_ != nullptr; }
  void Free() {
    if (handle_) DeleteObject();
  }
  void DeleteObject() {
    ::DeleteObject(handle_);
    handle_ = nullptr;
  }
  HGDIOBJ GetHandle() const { return handle_; }
  void SetHandle(HGDIOBJ h) { handle_ = h; }

 private:
  HGDIOBJ handle_ = nullptr;
};

// A decoded picture as the picture cache keeps it, shared by those that
// only read it: it is blitted from, never selected into a context that
// draws into it.
class kvCPicture {
 public:
  explicit kvCPicture(HBITMAP take) : handle_(take) {}
  ~kvCPicture();
  kvCPicture(const kvCPicture&) = delete;
  kvCPicture& operator=(const kvCPicture&) = delete;
  HBITMAP GetHandle() const { return handle_; }
  SIZE GetSize() const;

 private:
  HBITMAP handle_;
};

class kvCBitmap {
 public:
  kvCBitmap() = default;
  explicit kvCBitmap(const char* path);              // Load; errors propagate
  kvCBitmap(HDC dc, int width, int height);           // CreateCompatibleBitmap
  explicit kvCBitmap(HBITMAP take);                   // takes over the handle
  kvCBitmap(const char* path, const kvCRect& part);  // LoadPart
  // Virtual so that a derived picture deleted through this class is freed whole.
  virtual ~kvCBitmap() { Free(); }
  kvCBitmap(const kvCBitmap&) = delete;
  kvCBitmap& operator=(const kvCBitmap&) = delete;

  // Given the header before a picture is converted; empty here.
  virtual void Hook0(BITMAPINFOHEADER*) {}
  virtual void Hook1(BITMAPINFOHEADER*) {}

  HBITMAP GetHandle() const { return static_cast<HBITMAP>(object_.GetHandle()); }
  operator HBITMAP() const { return GetHandle(); }
  bool IsValid() const { return object_.IsValid(); }
  void Free() { object_.Free(); }

  SIZE GetSize() const;
  int GetWidth() const { return GetSize().cx; }
  int GetHeight() const { return GetSize().cy; }

  void CreateCompatible(HDC dc, int width, int height);
  void Load(const char* path, int flags);
  void LoadPart(const char* path, const kvCRect& part, int flags);
  // The picture Load would give, shared with the picture cache instead of
  // copied (this object's hooks decode it; its own picture is untouched);
  // null for a header that is not drawn. Errors propagate as from Load.
  std::shared_ptr<const kvCPicture> LoadShared(const char* path, int flags);
  // Makes the context of a picture's width and height that LoadInto draws
  // the picture into at (0, 0).
  using Target = std::function<HDC(int width, int height)>;
  // The picture Load would give, drawn into the context `target` makes
  // instead of a bitmap of this object's (its hooks decode it; its own
  // picture is untouched): a large picture goes from the file to the
  // context a strip of rows at a time. Nothing is drawn, and `target` not
  // called, for a header that is not drawn. Errors propagate as from Load.
  void LoadInto(const char* path, int flags, const Target& target);
  // A picture of this object's own, copied from a shared one.
  static HBITMAP Copy(const kvCPicture& picture);
  // A bitmap file held in memory (information header 14 bytes in).
  void CreateFromMemory(const BYTE* file_image, COLORREF tint, COLORREF key);
  void Paste(int x, int y, HBITMAP source, const kvCRect& source_rect);
  void PasteTransparent(int x, int y, HBITMAP source, const kvCRect& source_rect, COLORREF key);

  // The device bitmap of a packed picture (header, colour table, bits);
  // null for an empty block. Throws kvCBitmapError code 0 when the bitmap
  // cannot be made.
  HBITMAP CreateFromDIB(std::vector<BYTE>& packed, UINT usage, int flags, COLORREF tint, COLORREF key,
                        double scale);
  // Read a bitmap file from the file's current start: header, colour table
  // and bits in one block, the header always in the 40-byte form. Empty for
  // a header size that is not drawn; kvCBitmapError code 0 for a header,
  // table or bits that cannot be read whole or describe an absurd picture.
  static std::vector<BYTE> ReadPackedDIB(kvCFile& file);
  static std::vector<BYTE> ReadDIB(kvCFile& file) { return ReadPackedDIB(file); }

 private:
  // The kept picture of the file, or (null) one decoded afresh into `fresh`
  // that the cache does not keep; both null for a header not drawn.
  // With a target, a picture the cache would not keep is drawn straight
  // into it (and both are null).
  std::shared_ptr<const kvCPicture> Fetch(const char* path, int flags, HBITMAP& fresh, const Target* target);

  kvCGdiObject object_;
};

// The decoded pictures kept by kvCBitmap::Load (and so by every loader of
// pictures above it): a load of a file not changed since it was decoded is
// a copy of the kept bitmap. Pictures decoded in the seconds after their
// file changed are not kept, so a file rewritten in the same tick of the
// file system's clock is never mistaken for the old one. A class that
// changes pictures in Hook0 or Hook1 clears the cache before it loads.
void picture_cache_clear();
// The pictures kept.
std::size_t picture_cache_count();

class kvCDC {
 public:
  kvCDC() = default;
  virtual ~kvCDC() {}
  kvCDC(const kvCDC&) = delete;
  kvCDC& operator=(const kvCDC&) = delete;

  void Attach(HDC dc) { dc_ = dc; }
  HDC Detach() {
    HDC d = dc_;
    dc_ = nullptr;
    return d;
  }
  HDC GetHandle() const { return dc_; }
  operator HDC() const { return dc_; }

  HGDIOBJ SelectObject(HGDIOBJ o) { return ::SelectObject(dc_, o); }
  HPALETTE SelectPalette(HPALETTE p, BOOL background) { return ::SelectPalette(dc_, p, background); }
  UINT RealizePalette() { return ::RealizePalette(dc_); }
  int SetBkMode(int mode) { return ::SetBkMode(dc_, mode); }
  BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(dc_, x, y, w, h, rop); }
  int GetDIBits(HBITMAP b, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
    return ::GetDIBits(dc_, b, start, lines, bits, info, usage);
  }
  int SetDIBits(HBITMAP b, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    return ::SetDIBits(dc_, b, start, lines, bits, info, usage);
  }
  int GetDeviceCaps(int index) { return ::GetDeviceCaps(dc_, index); }
  BOOL BitBlt(int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
    return ::BitBlt(dc_, x, y, w, h, src, sx, sy, rop);
  }
  BOOL StretchBlt(int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
    return ::StretchBlt(dc_, x, y, w, h, src, sx, sy, sw, sh, rop);
  }

  BOOL DrawBitmap(int x, int y, HBITMAP bitmap, const kvCRect& src);
  BOOL StretchBitmap(const kvCRect& dst, HBITMAP bitmap, const kvCRect& src);
  BOOL DrawBitmapTransparent(int x, int y, HBITMAP bitmap, const kvCRect& src, COLORREF key);
  BOOL DrawEdgeRaised(const kvCRect& r);
  BOOL DrawEdgeSunken(const kvCRect& r);
  BOOL Line(int x1, int y1, int x2, int y2, COLORREF colour, HPEN pen);
  // Right and bottom included.
  int FrameBox(int left, int top, int right, int bottom, COLORREF colour);
  int FillBox(int left, int top, int right, int bottom, COLORREF colour);
  int FillRect(const kvCRect& r, COLORREF colour) { return FillBox(r.left, r.top, r.right, r.bottom, colour); }
  int FrameRect(const kvCRect& r, COLORREF colour) { return FrameBox(r.left, r.top, r.right, r.bottom, colour); }
  BOOL InvertRect(const kvCRect& r) { return ::InvertRect(dc_, &r); }
  // Transparent text in the colour; returns the font that was selected.
  HFONT DrawString(int x, int y, const char* text, COLORREF colour, HFONT font);

 protected:
  HDC dc_ = nullptr;
};

class kvCPaintDC : public kvCDC {
 public:
  explicit kvCPaintDC(HWND hwnd);
  ~kvCPaintDC() override;
  const PAINTSTRUCT& GetPaintStruct() const { return ps_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
};

class kvCClientDC : public kvCDC {
 public:
  explicit kvCClientDC(HWND hwnd);  // null: the whole screen
  ~kvCClientDC() override;

 private:
  HWND hwnd_;
};

class kvCMemDC : public kvCDC {
 public:
  explicit kvCMemDC(HDC compatible);  // null: the screen
  ~kvCMemDC() override;
};

// The whole of `bitmap` copied to `dc` with its top-left corner at (x, y);
// nothing (FALSE) for a null bitmap.
BOOL dc_draw_whole_bitmap(HDC dc, int x, int y, HBITMAP bitmap);

class kvCFont : public kvCGdiObject {
 public:
  kvCFont() = default;
  ~kvCFont() { Free(); }
  kvCFont(const kvCFont&) = delete;
  kvCFont& operator=(const kvCFont&) = delete;
  // A Shift-JIS fixed-pitch font of the height and weight; a null face
  // leaves the choice to the font mapper. Used on a font without a handle.
  HFONT Create(int height, int weight, const char* face);
  HFONT GetFont() const { return static_cast<HFONT>(GetHandle()); }
};
