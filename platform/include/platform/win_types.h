// The basic types, handles and constants of the Windows-shaped layer.
// Game code sees the same names, sizes and values it was written against;
// handle values are opaque numbers that the layer checks, never pointers.
#pragma once

#include <cstddef>
#include <cstdint>

// Maps the Win32 names onto standard types so that DWORD and LONG stay 32 bits even where the
// host's own long has 64, while the _PTR types, and WPARAM, LPARAM and LRESULT built on them, are
// pointer-sized. Handles become pointers to distinct dummy structs, so the compiler tells the
// kinds apart. Small constexpr helpers pack two 16-bit halves into one message parameter and take
// them out again, and the plain structs and error codes are shared by the service headers that
// include these types.
static_assert(sizeof(void*) == 8, "the layer is built for 64-bit hosts");

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using BOOL = int;
using CHAR = char;
using UCHAR = unsigned char;
using BOOLEAN = BYTE;

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPBYTE = BYTE*;
using LPWORD = WORD*;
using LPDWORD = DWORD*;
using PLONG = LONG*;
using LPLONG = LONG*;
using LPBOOL = BOOL*;

using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef MAX_PATH
#define MAX_PATH 260
#endif

#define WINAPI
#define CALLBACK
#define APIENTRY

// Distinct handle types, so that a window handle cannot be passed where a
// bitmap handle is expected.
#define MORVEL_DECLARE_HANDLE(name) \
  struct name##__ {                 \
    int unused;                     \
  };                                \
  using name = name##__*

using HANDLE = void*;
using LPHANDLE = HANDLE*;
// Any of these handles converts to HANDLE implicitly, as a pointer does to void*; the way back
// needs an explicit cast.
MORVEL_DECLARE_HANDLE(HWND);
MORVEL_DECLARE_HANDLE(HINSTANCE);
using HMODULE = HINSTANCE;
MORVEL_DECLARE_HANDLE(HDC);
MORVEL_DECLARE_HANDLE(HMENU);
MORVEL_DECLARE_HANDLE(HICON);
using HCURSOR = HICON;
MORVEL_DECLARE_HANDLE(HHOOK);
// GDI objects: every kind converts to the generic HGDIOBJ.
using HGDIOBJ = void*;
MORVEL_DECLARE_HANDLE(HBITMAP);
MORVEL_DECLARE_HANDLE(HBRUSH);
MORVEL_DECLARE_HANDLE(HPEN);
MORVEL_DECLARE_HANDLE(HFONT);
MORVEL_DECLARE_HANDLE(HRGN);
MORVEL_DECLARE_HANDLE(HPALETTE);

// The -1 is widened to pointer size before the cast, so all 64 bits are set. It is not null, so a
// test against null does not catch it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

using FARPROC = LONG_PTR (*)();

// The COM result code and interface identifier the DirectX interfaces share.
using HRESULT = LONG;
#define S_OK (static_cast<HRESULT>(0))
// Only the sign decides, so a positive code counts as success too; comparing with S_OK is a
// stricter test.
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

// The members add up to 16 bytes (4 + 2 + 2 + 8) with no padding between them.
struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
struct IUnknown;

// By Windows convention right and bottom lie just outside the area, so the width is right - left.
// The MCI_WHERE and MCI_PUT blocks reuse this struct with width and height in those two fields.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct POINT {
  LONG x;
  LONG y;
};
using LPPOINT = POINT*;

struct SIZE {
  LONG cx;
  LONG cy;
};
using LPSIZE = SIZE*;

// 0x00BBGGRR.
using COLORREF = DWORD;
// Each channel is cut to its low 8 bits, not clamped: 256 becomes 0. RGB(255, 128, 0) gives
// 0x000080FF, red in the lowest byte.
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

constexpr WORD LOWORD(DWORD_PTR v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD_PTR v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(DWORD_PTR v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(DWORD_PTR v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
// The high half is widened before the shift; as a promoted int, 0x8000 or more shifted by 16 would
// not fit in a signed 32-bit value.
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
constexpr WORD MAKEWORD(BYTE lo, BYTE hi) { return static_cast<WORD>(lo | (hi << 8)); }
// Zero-extended: two halves of 0xFFFF give 0xFFFFFFFF, not -1, in the 64-bit parameter.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(MAKELONG(lo, hi)); }
// Signed coordinates packed in an LPARAM.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lp))); }
// The cast to short restores the sign: a high word of 0xFFF6 reads as -10, where HIWORD alone
// would give 65526.
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lp))); }

// One 64-bit count of 100-nanosecond units in two halves; join them as (high << 32) | low after
// widening the high half.
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// Left incomplete, so code can pass a pointer to it, or null, but cannot create one.
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// Error codes returned by GetLastError.
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_WRITE_FAULT 29L
#define ERROR_READ_FAULT 30L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_HANDLE_EOF 38L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_INVALID_NAME 123L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_NEGATIVE_SEEK 131L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_NOT_OWNER 288L
