/*
 * Draws list windows that grow with their number of rows, from a source picture that holds just
 * one row. The lay step builds the taller picture in the caller's DC, and the paint step copies
 * the finished bitmap to the window.
 */
#include "grown_list.h"

#include "dlg_kit.h"

void grown_list_lay(kvCDC& dc, const kvCBitmap& source, int height, int row_top, int pitch, int rows) {
  const int w = source.GetWidth();
  const int h = source.GetHeight();
  dc.FillBox(0, 0, w - 1, height - 1, GetSysColor(COLOR_BTNFACE));
  dc.DrawBitmapTransparent(0, 0, source.GetHandle(), kvCRect(0, 0, w, h), kDlgKey);
  if (rows <= 1) return;
  // With row_top 50, pitch 18 and 3 rows, strips go to y = 50 and 68, and the last row with all
  // below it to y = 86.
  for (int k = 0; k < rows - 1; ++k)
    dc.DrawBitmapTransparent(0, row_top + pitch * k, source.GetHandle(), kvCRect(0, row_top, w, row_top + pitch),
                             kDlgKey);
  dc.DrawBitmapTransparent(0, row_top + pitch * (rows - 1), source.GetHandle(), kvCRect(0, row_top, w, h), kDlgKey);
}

void grown_list_paint(HWND dialog, const kvCBitmap* work) {
  // Created even without a bitmap, since WM_PAINT keeps coming until the window's paint region is
  // validated.
  kvCPaintDC dc(dialog);
  if (work) {
    kvCMemDC mem(dc);
    HGDIOBJ old = mem.SelectObject(work->GetHandle());
    dc.BitBlt(0, 0, work->GetWidth(), work->GetHeight(), mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
  } else {
    RECT r{};
    GetClientRect(dialog, &r);
    dc.FillBox(r.left, r.top, r.right - 1, r.bottom - 1, GetSysColor(COLOR_BTNFACE));
  }
}
