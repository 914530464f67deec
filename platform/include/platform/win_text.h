// The GDI text functions: drawing, measuring and the metrics of the selected
// font, on the layer's Japanese text engine. Text is CP932 bytes; a count is
// in bytes. Fonts come from CreateFontIndirectA/CreateFontA (win_gdi.h).
#pragma once

#include "platform/win_types.h"
#include "platform/win_gdi.h"

struct TEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
static_assert(sizeof(TEXTMETRICA) == 56);
using LPTEXTMETRICA = TEXTMETRICA*;

// tmPitchAndFamily bits (note: TMPF_FIXED_PITCH set means variable pitch).
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08

// ExtTextOutA options.
#define ETO_OPAQUE 0x0002u
#define ETO_CLIPPED 0x0004u

// DrawTextA formats.
#define DT_TOP 0x00000000u
#define DT_LEFT 0x00000000u
#define DT_CENTER 0x00000001u
#define DT_RIGHT 0x00000002u
#define DT_VCENTER 0x00000004u
#define DT_BOTTOM 0x00000008u
#define DT_WORDBREAK 0x00000010u
#define DT_SINGLELINE 0x00000020u
#define DT_NOCLIP 0x00000100u
#define DT_CALCRECT 0x00000400u
#define DT_NOPREFIX 0x00000800u

// Draws `count` bytes at (x, y) as the context's text alignment places them,
// in its font and text colour, over a background box in OPAQUE mode.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
// TextOutA with options: ETO_OPAQUE fills `rect` with the background colour
// first, ETO_CLIPPED clips the text to `rect`; `dx`, when given, holds one
// advance per byte (a double-byte character moves by the sum of its two).
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                 const INT* dx);
// Lays out and draws text in a rectangle; `count` -1 means up to the NUL.
// Returns the height of the text (with DT_VCENTER or DT_BOTTOM, the offset
// from the rectangle's top to the text's bottom); DT_CALCRECT only measures
// and sets the rectangle to the text's extent.
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);
// The extent of `count` bytes; `fit` gets the number of bytes of the whole
// characters that fit in `max_extent`, `dx` (one entry per byte) the extent
// up to the end of the character holding that byte. Either may be null.
BOOL GetTextExtentExPointA(HDC dc, LPCSTR text, int count, int max_extent, INT* fit, INT* dx,
                           LPSIZE size);
BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);
