/*
 * Reads, writes and validates the tactical game's files. Whole files go to or from a byte vector;
 * the checks then test the raw bytes and report the first fault through an optional error record,
 * while the encoders copy records out unchanged. Map and suspend checks share the header and unit
 * tests and differ in whether units count as placed. Unit checks also consult the campaign's ship
 * table, so that table must be loaded before them.
 */
#include "tac_files.h"

#include <cstdio>
#include <cstring>

#include "campaign_state.h"
#include "platform/win32.h"
#include "tac_hex.h"
#include "tac_view.h"

namespace {

std::string g_last_error;

// Returns false so that a check can report and refuse in one statement. The error record may be
// null, and so may the name.
bool fail(TacFileError* err, const char* name, std::string fault) {
  if (err) *err = TacFileError{name ? name : "", std::move(fault)};
  return false;
}

std::string size_fault(std::size_t got, std::size_t want) {
  char b[96];
  std::snprintf(b, sizeof b, "大きさが %zu バイトです（%zu バイトのはず）", got, want);
  return b;
}

std::string unit_fault(int slot, const char* what) {
  char b[96];
  std::snprintf(b, sizeof b, "ユニット %d: %s", slot, what);
  return b;
}

bool header_check(const TAC_HEADER& h, const char* name, TacFileError* err) {
  if (h.size_index > 1) return fail(err, name, "マップの大きさの番号が 0-1 にありません");
  // A blank map carries scenario number 200, so it is refused here until a number from 0 to 15 is
  // set.
  if (h.scn_no > 15) return fail(err, name, "シナリオ番号が 0-15 にありません");
  return true;
}

}  // namespace

const std::string& tac_last_file_error() { return g_last_error; }
void tac_set_file_error(const TacFileError& err) { g_last_error = err.text(); }

bool tac_file_read(const char* path, std::vector<std::uint8_t>& out, TacFileError* err) {
  out.clear();
  HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return fail(err, path, "ファイルがありません");
  const DWORD size = GetFileSize(f, nullptr);
  bool ok = size != INVALID_FILE_SIZE;
  // An empty file reads successfully with an empty vector; the size checks of the callers turn it
  // down. A short read counts as failure.
  if (ok && size) {
    out.resize(size);
    DWORD got = 0;
    ok = ReadFile(f, out.data(), size, &got, nullptr) && got == size;
  }
  CloseHandle(f);
  if (!ok) {
    out.clear();
    return fail(err, path, "読み込めません");
  }
  return true;
}

bool tac_file_write(const char* path, const void* data, std::size_t n, TacFileError* err) {
  // The data goes to a neighbouring file first, so a failed write leaves the old file as it was.
  const std::string tmp = std::string(path) + ".tmp";
  HANDLE f = CreateFileA(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return fail(err, path, "書き込めません");
  DWORD written = 0;
  bool ok = n == 0 || (WriteFile(f, data, static_cast<DWORD>(n), &written, nullptr) && written == n);
  // The call stands before "&& ok" so that it runs even after a failed write. The same order on
  // the next line closes the handle in either case, which must happen before the file is renamed
  // or deleted.
  ok = FlushFileBuffers(f) && ok;
  ok = CloseHandle(f) && ok;
  ok = ok && MoveFileExA(tmp.c_str(), path, MOVEFILE_REPLACE_EXISTING);
  if (!ok) {
    DeleteFileA(tmp.c_str());
    return fail(err, path, "書き込めません");
  }
  return true;
}

bool tac_units_check(const TAC_UNIT* units, int size_index, bool placed, const char* name,
                     TacFileError* err) {
  const int cols = tac_cols(size_index);
  TacMapView view;
  view.set_geometry(TacMapView::kMain, size_index, 0, 0, 0, 0);
  for (int s = 0; s < TAC_UNIT_PLAY; ++s) {
    TAC_UNIT u;
    // Works on a copy because the array may point into a raw file buffer, where the record need
    // not be aligned.
    std::memcpy(&u, &units[s], sizeof u);
    if (!u.type) continue;
    const unsigned k = u.kind();
    if (k != TK_MARKER && k != TK_AIR && k != TK_SHIP && k != TK_SUBM && k != TK_TORPEDO)
      return fail(err, name, unit_fault(s, "種類が不明です"));
    const unsigned facing = u.get_facing();
    if (placed ? (facing < 1 || facing > 6) : facing > 5)
      return fail(err, name, unit_fault(s, "向きが範囲外です"));
    if (placed) {
      // Placed units hold map pixels, not cells. The lookup is made half a hex to the right and
      // down of the stored position, and the pair 255, 255 is refused outright.
      if ((u.x == 255 && u.y == 255) || view.pixel_cell(u.x + view.hex_w() / 2, u.y + view.hex_h() / 2) == TAC_NO_CELL) return fail(err, name, unit_fault(s, "位置がマップの外です"));
    } else if (!(u.x == 255 || u.y == 255) && (u.x < 0 || u.y < 0 || u.x >= cols || u.y >= cols)) {
      return fail(err, name, unit_fault(s, "位置がマップの外です"));
    }
    if (k == TK_MARKER || k == TK_TORPEDO) continue;
    for (int j = 0; j < TAC_SUB_MAX; ++j) {
      const int idx = u.slot[j].index;
      if (idx == -1) continue;
      if (k == TK_AIR) {
        // A map file stores template numbers, while a placed unit stores the aircraft type left
        // after scenario placement takes the index modulo 100; hence the two limits.
        if (idx < 0 || idx >= (placed ? AC_TYPE_MAX : TAC_AIR_TMPL))
          return fail(err, name, unit_fault(s, "機種の番号が範囲外です"));
        continue;
      }
      const int side = u.side();
      // Ships of side 1 are numbered after those of side 0, so index SHIP_MAX + 3 means ship 3 of
      // side 1. The range test has to precede the table lookup below, which uses the reduced
      // index.
      const int lo = side ? SHIP_MAX : 0;
      if (idx < lo || idx >= lo + SHIP_MAX) return fail(err, name, unit_fault(s, "艦の番号が範囲外です"));
      const int cls = static_cast<int>(ship_data_get(side, idx - lo).get_class());
      // The class comes from the ship table in memory rather than from the file, so the same file
      // can pass or fail depending on what that table holds.
      if (cls >= (k == TK_SUBM ? SUBM_CLASS_MAX : SHIP_CLASS_MAX))
        return fail(err, name, unit_fault(s, "艦級の番号が範囲外です"));
    }
  }
  return true;
}

bool tac_map_check(const void* data, std::size_t n, const char* name, TacFileError* err) {
  // The size must be settled first: every later read uses fixed offsets into the buffer.
  if (!data || n != TAC_MAP_BYTES) return fail(err, name, size_fault(n, TAC_MAP_BYTES));
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::uint16_t format;
  std::memcpy(&format, bytes, 2);
  if (format != TAC_MAP_FORMAT) return fail(err, name, "形式が 100 ではありません");
  TAC_HEADER h;
  std::memcpy(&h, bytes + offsetof(TAC_MAP_FILE, header), sizeof h);
  // The header goes before the units because its size index sets the map limits they are tested
  // against.
  if (!header_check(h, name, err)) return false;
  return tac_units_check(reinterpret_cast<const TAC_UNIT*>(bytes + offsetof(TAC_MAP_FILE, unit)), h.size_index,
                         false, name, err);
}

void tac_map_encode(const TAC_MAP_FILE& map, std::vector<std::uint8_t>& out) {
  out.resize(sizeof map);
  std::memcpy(out.data(), &map, sizeof map);
}

void tac_map_blank(TAC_MAP_FILE& map, int size_index) {
  // Zeroing also sets each unit's type to 0, which is what marks a slot as free; the loops below
  // then write the fields whose empty value is 255 or -1.
  std::memset(&map, 0, sizeof map);
  map.format = TAC_MAP_FORMAT;
  map.header.size_index = static_cast<u8>(size_index);
  map.header.scn_no = 200;
  for (auto& c : map.cell) c.attr5 = c.attr6 = c.area = 255;
  for (auto& i : map.install) i = TAC_INSTALL{255, 255, 0xFFFF, 0};
  for (auto& u : map.unit) {
    u.x = u.y = 255;
    u.hold_x = u.hold_y = u.dest_x = u.dest_y = 255;
    u.target = -1;
    u.launch_x = u.launch_y = 255;
    for (auto& s : u.slot) s.unit = s.index = -1;
  }
}

bool tac_templates_check(const void* data, std::size_t n, int block, const char* name, TacFileError* err) {
  // Any block other than 6 or 7 is measured as submarines. Only the size is tested, not the
  // records.
  const std::size_t want = sizeof(TAC_SLOT) * (block == 6 ? TAC_AIR_TMPL : block == 7 ? TAC_SHIP_TMPL : TAC_SUBM_TMPL);
  if (!data || n != want) return fail(err, name, size_fault(n, want));
  return true;
}

void tac_templates_encode(const TAC_SLOT* records, int count, std::vector<std::uint8_t>& out) {
  out.resize(sizeof(TAC_SLOT) * static_cast<std::size_t>(count));
  std::memcpy(out.data(), records, out.size());
}

bool tac_oneship_check(const void* data, std::size_t n, const char* name, TacFileError* err) {
  if (!data || n != TAC_ONESHIP_BYTES) return fail(err, name, size_fault(n, TAC_ONESHIP_BYTES));
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  for (int i = 0; i < SIDES * SHIP_MAX; ++i) {
    TAC_ONESHIP r;
    std::memcpy(&r, bytes + i * sizeof r, sizeof r);
    const unsigned kind = bits::get<0, 3>(r.bits), cls = bits::get<3, 7>(r.bits);
    char b[96];
    if (kind > 3 && kind != 7) {
      std::snprintf(b, sizeof b, "艦 %d: 艦種 %u は使えません", i, kind);
      return fail(err, name, b);
    }
    // Kind 7 is exempt from the class limit. Class 45 passes for kind 0 but is refused for kind 3,
    // whose limit is 30.
    if (kind != 7 && cls >= (kind == 3 ? 30u : 90u)) {
      std::snprintf(b, sizeof b, "艦 %d: 艦級 %u が範囲外です", i, cls);
      return fail(err, name, b);
    }
  }
  return true;
}

void tac_oneship_encode(const TAC_ONESHIP* records, std::vector<std::uint8_t>& out) {
  out.resize(TAC_ONESHIP_BYTES);
  std::memcpy(out.data(), records, out.size());
}

bool tac_suspend_check(const void* data, std::size_t n, const char* name, TacFileError* err) {
  if (!data || n != TAC_SUSPEND_BYTES) return fail(err, name, size_fault(n, TAC_SUSPEND_BYTES));
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  TAC_LAUNCH launch;
  std::memcpy(&launch, bytes + offsetof(TAC_SUSPEND_FILE, launch), sizeof launch);
  // Tested before the header and units, so a file with another launch kind gets this message
  // whatever else it holds.
  if (launch.kind != 0) return fail(err, name, "シナリオの中断ファイルではありません");
  TAC_HEADER h;
  std::memcpy(&h, bytes + offsetof(TAC_SUSPEND_FILE, header), sizeof h);
  if (!header_check(h, name, err)) return false;
  // Units are checked as placed: pixel positions, facings 1 to 6 and aircraft types instead of
  // templates.
  return tac_units_check(reinterpret_cast<const TAC_UNIT*>(bytes + offsetof(TAC_SUSPEND_FILE, unit)),
                         h.size_index, true, name, err);
}

void tac_suspend_encode(const TAC_SUSPEND_FILE& file, std::vector<std::uint8_t>& out) {
  out.resize(sizeof file);
  std::memcpy(out.data(), &file, sizeof file);
}

bool tac_progress_check(const void* data, std::size_t n, const char* name, TacFileError* err) {
  // The value of the byte is not judged here.
  if (!data || n != 1) return fail(err, name, size_fault(n, 1));
  return true;
}
