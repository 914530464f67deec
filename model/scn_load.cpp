#include "scn_load.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "ac_stack.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "file_func.h"
#include "fleet_reset.h"
#include "model_error.h"
#include "officer.h"
#include "ship_list.h"
#include "ship_loss.h"
#include "dev_refill.h"
#include "options.h"
#include "record_hooks.h"
#include "strength.h"

namespace {

// Places in the main file.
constexpr long OFS_TITLE = scn_ofs::TITLE;
constexpr long OFS_DATE = scn_ofs::DATE;
constexpr long OFS_NEWS = scn_ofs::NEWS;
constexpr long OFS_NAMES = scn_ofs::NAMES;
constexpr long OFS_MERCHANT = scn_ofs::MERCHANT;
constexpr long OFS_FIRST_MERCHANT_CLASS = scn_ofs::FIRST_MERCHANT_CLASS;
constexpr long OFS_SHIPS = scn_ofs::SHIPS;
constexpr long OFS_TF = scn_ofs::TF;
constexpr long OFS_SF = scn_ofs::SF;
constexpr long OFS_JP_DOCK = scn_ofs::JP_DOCK;
constexpr long OFS_AL_DOCK = scn_ofs::AL_DOCK;
constexpr long OFS_TECH = scn_ofs::TECH;
constexpr long OFS_DEV = scn_ofs::DEV;
constexpr long OFS_PLANT = scn_ofs::PLANT;
constexpr long OFS_CREW = scn_ofs::CREW;
constexpr long OFS_TF_MISSION = scn_ofs::TF_MISSION;
constexpr long OFS_SF_MISSION = scn_ofs::SF_MISSION;

static_assert(OFS_NAMES == OFS_NEWS + static_cast<long>(sizeof(NEWS_BLOCK)));
static_assert(OFS_TF == OFS_SHIPS + 2L * SHIP_MAX * static_cast<long>(sizeof(SHIP_DATA)));
static_assert(OFS_SF == OFS_TF + 2L * TF_MAX * static_cast<long>(sizeof(TF_DATA)));
static_assert(OFS_JP_DOCK == OFS_SF + 2L * SF_MAX * static_cast<long>(sizeof(SF_DATA)));
static_assert(OFS_TECH == OFS_AL_DOCK + AL_DOCK_MAX * static_cast<long>(sizeof(DOCK_DATA)));
static_assert(OFS_PLANT == OFS_DEV + DEV_ROW_MAX * static_cast<long>(sizeof(DEV_ROW)));
static_assert(OFS_CREW == OFS_PLANT + AC_PLANT_MAX * static_cast<long>(sizeof(AC_PLANT)));
static_assert(SCN_MAIN_SIZE == OFS_SF_MISSION + MISSION_MAX * static_cast<long>(sizeof(MISSION)));

// Side-file name slots.
enum {
  NAME_AC = SCN_NAME_AC, NAME_SHIP_CLASS = SCN_NAME_SHIP_CLASS, NAME_SUBM_CLASS = SCN_NAME_SUBM_CLASS,
  NAME_AC_DOC = SCN_NAME_AC_DOC, NAME_SHIP_DOC = SCN_NAME_SHIP_DOC, NAME_SUBM_DOC = SCN_NAME_SUBM_DOC,
  NAME_BASE = SCN_NAME_BASE
};

constexpr DWORD AC_BYTES = AC_TYPE_MAX * sizeof(AC_TYPE);               // per side
constexpr DWORD SHIP_CLASS_BYTES = SHIP_CLASS_MAX * sizeof(SHIP_CLASS);
constexpr DWORD SUBM_CLASS_BYTES = SUBM_CLASS_MAX * sizeof(SUBM_CLASS);
constexpr DWORD BASE_BYTES = BASE_MAX * sizeof(BS_DATA);
constexpr DWORD SHIP_DOC_BYTES = SHIP_CLASS_MAX * sizeof(CLASS_DOC);
constexpr DWORD SUBM_DOC_BYTES = SUBM_CLASS_MAX * sizeof(CLASS_DOC);
static_assert(AC_BYTES == 9100 && SHIP_CLASS_BYTES == 2880 && SUBM_CLASS_BYTES == 660);
static_assert(BASE_BYTES == 84830 && SHIP_DOC_BYTES == 18630 && SUBM_DOC_BYTES == 6210);

// Reads the first `size` bytes of a file opened through the game-file
// opener. A missing file has had the opener's box; a short one gets its
// own, so the player learns which file is damaged.
// The bytes of one file as read: not cleared first, the read fills them
// whole or the load stops.
class FileBytes {
 public:
  void reserve(std::size_t n) {
    bytes_.reset(new u8[n]);
    size_ = n;
  }
  u8* data() { return bytes_.get(); }
  const u8* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }

 private:
  std::unique_ptr<u8[]> bytes_;
  std::size_t size_ = 0;
};

bool read_whole(const char* name, FileBytes& buf, DWORD size) {
  buf.reserve(size);
  HANDLE h = file_open(name, "rb");
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD got = 0;
  const BOOL ok = ReadFile(h, buf.data(), size, &got, nullptr);
  CloseHandle(h);
  if (!ok || got < size) {
    model_error_box("%s(%d) : scn_load() : %s is too short (%lu of %lu bytes)\n", MODEL_SRC, __LINE__,
                    name, static_cast<unsigned long>(got), static_cast<unsigned long>(size));
    return false;
  }
  return true;
}

// Every file of one scenario, read before anything is applied.
struct ScnImage {
  FileBytes main, ac, ship_class, subm_class, base, ship_doc, subm_doc;
  char names[7][SCN_NAME_LEN + 1] = {};
};

bool read_image(const char* path, ScnImage& img) {
  if (!read_whole(path, img.main, static_cast<DWORD>(SCN_MAIN_SIZE))) return false;
  for (int i = 0; i < 7; ++i)
    std::memcpy(img.names[i], img.main.data() + OFS_NAMES + i * SCN_NAME_LEN, SCN_NAME_LEN);
  for (int i = 0; i < 7; ++i)
    if (!scn_side_name_safe(img.names[i])) {
      model_error_box("%s(%d) : scn_load() : %s : side file name %d \"%s\" is not a file inside the program folder\n",
                      MODEL_SRC, __LINE__, path, i, img.names[i]);
      return false;
    }
  char base_path[64];
  std::snprintf(base_path, sizeof base_path, "scenario/%s", img.names[NAME_BASE]);
  return read_whole(img.names[NAME_AC], img.ac, 2 * AC_BYTES) &&
         read_whole(img.names[NAME_SHIP_CLASS], img.ship_class, 2 * SHIP_CLASS_BYTES) &&
         read_whole(img.names[NAME_SUBM_CLASS], img.subm_class, 2 * SUBM_CLASS_BYTES) &&
         read_whole(base_path, img.base, BASE_BYTES) &&
         read_whole(img.names[NAME_SHIP_DOC], img.ship_doc, 2 * SHIP_DOC_BYTES) &&
         read_whole(img.names[NAME_SUBM_DOC], img.subm_doc, 2 * SUBM_DOC_BYTES);
}

template <class T>
void put(T& dst, const FileBytes& src, long offset) {
  std::memcpy(static_cast<void*>(&dst), src.data() + offset, sizeof(T));
}

void clear_tables_for_load() {
  CampaignState& c = campaign();
  std::memset(c.trans_route, 0, sizeof c.trans_route);
  std::memset(c.supply_route, 0, sizeof c.supply_route);
  // The transport orders are cleared before the fleets are reset, so that
  // every transport fleet starts with the empty order the reset gives
  // (origin and destination 255, no route): zero bytes would read as a
  // regular run from base 0 to base 0, which the transport lists and the
  // port entry of a transport fleet take for a real order.
  std::memset(c.trans_order, 0, sizeof c.trans_order);
  for (int s = 0; s < SIDES; ++s)
    for (int f = 0; f < TF_MAX; ++f) tf_reset(f, s);
  for (int s = 0; s < SIDES; ++s) {
    for (int f = 0; f < SF_MAX; ++f) sf_reset(f, s);
    for (int a = 0; a < AF_MAX; ++a) af_reset(a, s);
  }
  std::memset(c.land_order, 0, sizeof c.land_order);
  // The bases' search slots of the previous campaign give their arrays back
  // before the base table is overwritten.
  for (auto& b : c.base)
    for (auto& slot : b.scout) {
      c.members.release(slot.oad);
      slot.oad = 0;
    }
  // The standing land routes start as empty land-transport records; the
  // load then leaves them all zero bytes.
  std::memset(c.land_route, 0, sizeof c.land_route);
}

void copy_main(const ScnImage& img) {
  CampaignState& c = campaign();
  const FileBytes& m = img.main;
  put(c.scn_title, m, OFS_TITLE);
  put(c.date, m, OFS_DATE);
  put(c.news, m, OFS_NEWS);
  SCN_KEPT& kept = scn_kept();
  std::memcpy(kept.ac_doc, img.names[NAME_AC_DOC], SCN_NAME_LEN);
  std::memcpy(kept.ship_doc, img.names[NAME_SHIP_DOC], SCN_NAME_LEN);
  std::memcpy(kept.subm_doc, img.names[NAME_SUBM_DOC], SCN_NAME_LEN);
  put(c.merchant, m, OFS_MERCHANT);
  put(c.first_merchant_class, m, OFS_FIRST_MERCHANT_CLASS);
  put(c.ship, m, OFS_SHIPS);
  put(c.tf, m, OFS_TF);
  put(c.sf, m, OFS_SF);
  put(c.jp_dock, m, OFS_JP_DOCK);
  put(c.al_dock, m, OFS_AL_DOCK);
  put(c.tech, m, OFS_TECH);
  put(c.dev, m, OFS_DEV);
  put(c.plant, m, OFS_PLANT);
  put(c.crew_pool, m, OFS_CREW);
  put(c.tf_mission, m, OFS_TF_MISSION);
  put(c.sf_mission, m, OFS_SF_MISSION);
}

void copy_classes(const ScnImage& img) {
  CampaignState& c = campaign();
  for (int s = 0; s < SIDES; ++s) {
    std::memcpy(static_cast<void*>(c.ac_type[s]), img.ac.data() + s * AC_BYTES, AC_BYTES);
    for (auto& t : c.ac_type[s])
      if ((t.flags & 1u) == 0) t.set_crew_group(7);
  }
  for (int s = 0; s < SIDES; ++s)
    std::memcpy(static_cast<void*>(c.ship_class[s]), img.ship_class.data() + s * SHIP_CLASS_BYTES,
                SHIP_CLASS_BYTES);
  for (int s = 0; s < SIDES; ++s)
    std::memcpy(static_cast<void*>(c.subm_class[s]), img.subm_class.data() + s * SUBM_CLASS_BYTES,
                SUBM_CLASS_BYTES);
  put(c.base, img.base, 0);
}

// What a scenario file says that cannot be trusted: indices outside their
// tables. Each is treated as empty and listed; the list is shown once, after
// the load.
class IndexReport {
 public:
  void add(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    char text[160];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    items_.emplace_back(text);
  }
  void show(const char* path) const {
    if (items_.empty()) return;
    std::string box = std::string(MODEL_SRC) + " : scn_load() : " + path + " holds " +
                      std::to_string(items_.size()) + " indices out of range, treated as empty:\n";
    for (std::size_t i = 0; i < items_.size(); ++i) {
      OutputDebugStringA(("scn_load() : " + items_[i] + "\n").c_str());
      if (i < 8) box += items_[i] + "\n";
    }
    if (items_.size() > 8) box += "... and " + std::to_string(items_.size() - 8) + " more\n";
    MessageBoxA(nullptr, box.c_str(), "ERROR", MB_OK);
  }

 private:
  std::vector<std::string> items_;
};

bool in_table(long v, long n) { return v >= 0 && v < n; }

void check_stacks(AC_STACK* stacks, IndexReport& rep, const char* owner, int side, int idx) {
  for (int k = 0; k < AC_STACK_MAX; ++k)
    if (stacks[k].type != 255 && stacks[k].type >= AC_TYPE_MAX) {
      rep.add("%s %d/%d aircraft stack %d: type %d", owner, side, idx, k, stacks[k].type);
      ac_stack_clear(stacks[k]);
    }
}

// Every index the tables take from the files, checked before anything
// follows it. List heads and counts the insertion rebuilds start empty,
// whatever the file held.
void check_indices(IndexReport& rep) {
  CampaignState& c = campaign();
  for (int s = 0; s < SIDES; ++s)
    for (int i = 0; i < SHIP_MAX; ++i) {
      SHIP_DATA& sh = c.ship[s][i];
      const int kind = static_cast<int>(sh.get_ship_type());
      if (kind == KIND_EMPTY) continue;
      const int cls = static_cast<int>(sh.get_class());
      const bool kind_ok = kind <= KIND_SUBMARINE;
      const bool class_ok = cls < (kind == KIND_SUBMARINE ? SUBM_CLASS_MAX : SHIP_CLASS_MAX);
      if (!kind_ok || !class_ok) {
        rep.add(kind_ok ? "ship %d/%d: class %d" : "ship %d/%d: kind %d", s, i, kind_ok ? cls : kind);
        sh.set_ship_type(KIND_EMPTY);  // cleared with the other empty slots
        continue;
      }
      const int owner = sh.BEL_VAL;
      long limit = -1;
      switch (sh.get_BELONG()) {
        case BEL_TF:
        case BEL_TRANSPORT: limit = TF_MAX; break;
        case BEL_SF: limit = SF_MAX; break;
        case BEL_BASE: limit = BASE_MAX; break;
        case BEL_DOCK: limit = 8L * (s == 0 ? JP_DOCK_MAX : AL_DOCK_MAX); break;
        default: break;
      }
      if (limit > 0 && !in_table(owner, limit)) {
        rep.add("ship %d/%d: owner %d of kind %u", s, i, owner, sh.get_BELONG());
        sh.set_BELONG(6);  // in no list
      } else if (sh.get_BELONG() == BEL_SF && kind != KIND_SUBMARINE) {
        // A submarine fleet's figures read its ships' classes from the
        // submarine table, which is shorter than the ship table.
        rep.add("ship %d/%d: kind %d in submarine fleet %d", s, i, kind, owner);
        sh.set_BELONG(6);
      }
      check_stacks(sh.ac, rep, "ship", s, i);
    }
  for (int b = 0; b < BASE_MAX; ++b) {
    BS_DATA& bs = c.base[b];
    check_stacks(bs.ac, rep, "base", 0, b);
    for (int k = 0; k < 5; ++k)
      if (bs.road[k] != 255 && bs.road[k] >= BASE_MAX) {
        rep.add("base %d road %d: base %d", b, k, bs.road[k]);
        bs.road[k] = 255;
      }
    for (int k = 0; k < 4; ++k) bs.list_head[k] = -1;
    bs.ships_in_port = 0;
  }
  auto port_ok = [&](i16& port, const char* what, int s, int f) {
    if (port != -1 && !in_table(port, BASE_MAX)) {
      rep.add("%s %d/%d: port %d", what, s, f, port + 0);
      port = -1;
    }
  };
  auto dest_ok = [&](u8& dest, const char* what, int s, int f) {
    if (dest != 255 && dest >= BASE_MAX) {
      rep.add("%s %d/%d: destination %d", what, s, f, dest);
      dest = 255;
    }
  };
  for (int s = 0; s < SIDES; ++s) {
    for (int f = 0; f < TF_MAX; ++f) {
      TF_DATA& tf = c.tf[s][f];
      i16 port = tf.port;
      port_ok(port, "fleet", s, f);
      tf.port = port;
      dest_ok(tf.dest, "fleet", s, f);
      for (int k = 0; k < 3; ++k) tf.list_head[k] = -1;
      tf.ships = 0;
    }
    for (int f = 0; f < SF_MAX; ++f) {
      SF_DATA& sf = c.sf[s][f];
      i16 port = sf.port;
      port_ok(port, "submarine fleet", s, f);
      sf.port = port;
      dest_ok(sf.dest, "submarine fleet", s, f);
      sf.list_head = -1;
      sf.boats = 0;
    }
  }
  auto check_yards = [&](DOCK_DATA* yards, int n, int side) {
    for (int y = 0; y < n; ++y) {
      DOCK_DATA& d = yards[y];
      if (d.base != 255 && d.base >= BASE_MAX) {
        rep.add("shipyard %d/%d: base %d", side, y, d.base);
        d.base = 255;
      }
      for (int k = 0; k < 8; ++k) {
        const int ship = d.ship[k];
        if (ship != -1 && !in_table(ship, SHIP_MAX)) {
          rep.add("shipyard %d/%d dock %d: ship %d", side, y, k, ship);
          d.ship[k] = -1;
        }
      }
    }
  };
  check_yards(c.jp_dock, JP_DOCK_MAX, 0);
  check_yards(c.al_dock, AL_DOCK_MAX, 1);
  auto type_ok = [&](u8& type, const char* what, int a, int b) {
    if (type != 255 && type >= AC_TYPE_MAX) {
      rep.add("%s %d/%d: aircraft type %d", what, a, b, type);
      type = 255;
    }
  };
  for (int p = 0; p < AC_PLANT_MAX; ++p) {
    AC_PLANT& pl = c.plant[p];
    if (pl.home_base != 255 && pl.home_base >= BASE_MAX) {
      rep.add("plant %d: home base %d", p, pl.home_base);
      pl.home_base = 255;
    }
    for (int m = 0; m < 13; ++m)
      for (int k = 0; k < 12; ++k) type_ok(pl.maker[m].type_flag[k][0], "plant maker", p, m);
    for (int l = 0; l < 24; ++l) {
      type_ok(pl.line[l].type, "plant line", p, l);
      type_ok(pl.line[l].next_type, "plant line", p, l);
    }
  }
  for (int r = 0; r < DEV_ROW_MAX; ++r) type_ok(c.dev[r].type, "development row", 0, r);
}

void rebuild_links() {
  CampaignState& c = campaign();
  for (int s = 0; s < SIDES; ++s)
    for (int i = 0; i < SHIP_MAX; ++i) {
      SHIP_DATA& sh = c.ship[s][i];
      const int kind = static_cast<int>(sh.get_ship_type());
      if (kind == KIND_EMPTY) {
        sh = SHIP_DATA{};
        sh.set_ship_type(KIND_EMPTY);
        c.link[s][i] = SHIP_LINK{-1, -1, -1};
      } else {
        c.link[s][i] = SHIP_LINK{static_cast<i8>(kind), -1, -1};
      }
    }
  // The search slots of fleets and bases start free; a handle in the file
  // names no array of this run.
  auto free_slots = [](SCOUT_SLOT* slots) {
    for (int k = 0; k < SCOUT_SLOT_MAX; ++k) {
      slots[k].state = -1;
      slots[k].count = 0;
      slots[k].oad = 0;
    }
  };
  for (int s = 0; s < SIDES; ++s)
    for (auto& f : c.tf[s]) free_slots(f.scout);
  for (auto& b : c.base) free_slots(b.scout);
}

// The option that turns the two late carrier classes 25 and 26 back into
// class 21 ships for the Japanese side.
void convert_classes() {
  CampaignState& c = campaign();
  const SHIP_CLASS& to = c.ship_class[0][21];
  for (int i = 0; i < WARSHIP_SLOTS; ++i) {
    SHIP_DATA& sh = c.ship[0][i];
    if (sh.get_ship_type() == KIND_EMPTY) continue;
    const int st = static_cast<int>(sh.get_STATE());
    const int cls = static_cast<int>(sh.get_class());
    if (!((st >= ST_INTACT && st <= ST_HEAVY) || st == ST_DOCK) || (cls != 25 && cls != 26)) continue;
    const int delta = to.size - c.ship_class[0][cls].size;
    sh.set_class(21);
    sh.set_ship_type(to.get_kind());
    // The link carries the ship's kind and the lists are chosen by it.
    c.link[0][i].kind = static_cast<i8>(to.get_kind());
    if (st == ST_DOCK) {
      for (auto& d : c.jp_dock)
        for (int k = 0; k < 8; ++k)
          if (d.ship[k] == i) {
            const int w = d.work[k] + delta;
            d.work[k] = static_cast<i16>(w < 0 ? 0 : w);
          }
    } else {
      const int w = static_cast<int>(sh.get_NOW_STEP()) + delta;
      sh.set_NOW_STEP(w < 0 ? 0 : w);
    }
    for (auto& stack : sh.ac) ac_stack_clear(stack);
  }
}

void read_docs(const ScnImage& img) {
  CampaignState& c = campaign();
  SCN_KEPT& kept = scn_kept();
  for (int s = 0; s < SIDES; ++s) {
    std::memcpy(static_cast<void*>(c.ship_doc[s]), img.ship_doc.data() + s * SHIP_DOC_BYTES, SHIP_DOC_BYTES);
    std::memcpy(static_cast<void*>(c.subm_doc[s]), img.subm_doc.data() + s * SUBM_DOC_BYTES, SUBM_DOC_BYTES);
    kept.ship_doc_count[s] = kept.subm_doc_count[s] = 0;
    for (const auto& d : c.ship_doc[s])
      if (d.used != -1) ++kept.ship_doc_count[s];
    for (const auto& d : c.subm_doc[s])
      if (d.used != -1) ++kept.subm_doc_count[s];
  }
}

void recount_bases() {
  CampaignState& c = campaign();
  int allied_kind1 = 0, japan_kind2 = 0, japan_held = 0;
  for (int b = 0; b < c.base_count; ++b) {
    if (!base_counted(b)) continue;
    const BS_DATA& bs = c.base[b];
    if (bs.nation == 0) {
      if (bs.kind != 4) ++japan_held;
      if (bs.kind == 2) ++japan_kind2;
    } else if (bs.kind == 1) {
      ++allied_kind1;
    }
  }
  c.date.allied_kind1 = static_cast<i16>(allied_kind1);
  c.date.japan_kind2 = static_cast<i16>(japan_kind2);
  c.date.japan_held = static_cast<i16>(japan_held);
}

void research_switches() {
  TECH_LEVEL& t = campaign().tech;
  int n = campaign().level.research;
  for (int k = 0; k < 6; ++k)
    if (t.research[0][k] != 0) --n;
  for (int k = 0; k < 6 && n > 0; ++k)
    if (t.research[0][k] == 0) {
      t.research[0][k] = 1;
      --n;
    }
}

void derive() {
  CampaignState& c = campaign();
  // The player's settings start from their defaults.
  c.env = env_setting_defaults();
}

}  // namespace

const u16 scn_weather_default[WEATHER_ROWS][WEATHER_COLS] = {
    // Climate zone by latitude band, northernmost rows first; every cell
    // starts clear.
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
    {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
    {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
};

SCN_KEPT& scn_kept() {
  static SCN_KEPT kept{};
  return kept;
}

bool scn_load(const char* path, int mode) {
  ScnImage img;
  if (!read_image(path, img)) {
    OutputDebugStringA("scn_load() : ERROR END");
    return false;
  }
  CampaignState& c = campaign();
  clear_tables_for_load();
  copy_main(img);
  c.base_count = BASE_ON_MAP;
  std::memcpy(c.weather, scn_weather_default, sizeof c.weather);
  copy_classes(img);
  IndexReport report;
  check_indices(report);
  rebuild_links();
  if (c.level.class_convert == 1) convert_classes();
  lists_insert_all();
  derive();
  read_docs(img);
  c.date.load_mode = static_cast<u8>(mode);
  if (c.level.class_avail == 0)
    for (auto& sh : c.ship[0])
      if (sh.get_ship_type() != KIND_EMPTY && sh.get_STATE() == ST_UNDECIDED) sh.set_STATE(ST_PLANNED);
  c.crew_pool[0] = (c.level.crew_factor1 + 1) * c.crew_pool[0];
  c.crew_pool[2] = c.crew_pool[0];
  c.crew_pool[1] = (c.level.crew_factor2 + 1) * c.crew_pool[1];
  c.crew_pool[3] = c.crew_pool[1];
  // The turn engine and the map start from the loaded tables, the war
  // flags as the file gives them.
  if (record_hooks().scenario_start != nullptr) record_hooks().scenario_start();
  // The other Allied powers are at war with Japan from the start, except in
  // the scenario where the first attack on a non-Soviet base brings them in.
  c.news.war_flags = static_cast<u8>(c.news.war_flags | 2u);
  if (scn_no_get() == 10) c.news.war_flags = static_cast<u8>(c.news.war_flags & ~2u);
  recount_bases();
  for (int s = 0; s < SIDES; ++s)
    for (int a = 0; a < AF_MAX; ++a) af_reset(a, s);
  for (int s = 0; s < SIDES; ++s) {
    for (auto& f : c.tf[s]) f.pursue_side = f.pursue_index = -1;
    for (auto& f : c.sf[s]) f.pursue_side = f.pursue_index = -1;
  }
  research_switches();
  for (int r = 0; r < DEV_ROW_MAX; ++r)
    c.dev[r].rate = static_cast<i8>(r < dev_table_start[2] ? static_cast<u8>(c.level.dev_rate & 0xFF) : 3);
  for (auto& side : c.loss)
    for (auto& stat : side) btl_stat_clear(stat);
  c.base[129].factory_cap = static_cast<i16>(c.base[129].factory_cap + start_bonus_get(0));
  c.base[82].factory_cap = static_cast<i16>(c.base[82].factory_cap + start_bonus_get(1));
  for (int b = 0; b < c.base_count; ++b)
    if (base_in_scenario(b, -1) && c.base[b].factory != 0) c.base[b].factory_cap_max = c.base[b].factory_cap;
  for (int s = 0; s < SIDES; ++s)
    for (auto& sh : c.ship[s]) {
      if (sh.get_cargo_kind() > GOODS_NONE) {
        sh.set_cargo_kind(GOODS_NONE);
        sh.cargo = 0;
      }
      sh.out_goods = sh.ret_goods = GOODS_NONE;
      sh.out_amount = sh.ret_amount = 0;
    }
  if (scn_no_get() == 0) jp_bs_doping();
  ShipPairs pairs;
  for (int b = 0; b < c.base_count; ++b) {
    const int side = bs_side(c.base[b]);
    int n = 0;
    for (int l = 0; l < 4; ++l) n += bs_ship_list_build(side, b, l, pairs);
    c.base[b].ships_in_port = static_cast<i16>(n);
  }
  report.show(path);
  return true;
}

bool scn_header_read(SCN_LIST_ENTRY& row, const char* name) {
  std::memset(row.title, 0, sizeof row.title);
  std::memset(row.desc, 0, sizeof row.desc);
  char path[64];
  std::snprintf(path, sizeof path, "scenario/%s", name);
  HANDLE h = file_open(path, "rb");
  if (h == INVALID_HANDLE_VALUE) return false;
  // Each part goes into the row only when it was read whole, so a short
  // head leaves no half-read text behind.
  auto read = [&](void* dst, DWORD n, const char* what) {
    char part[64] = {};
    DWORD got = 0;
    if (ReadFile(h, part, n, &got, nullptr) && got == n) {
      std::memcpy(dst, part, n);
      return true;
    }
    MessageBoxA(GetActiveWindow(), what, "ERROR", MB_OK | MB_ICONWARNING);
    return false;
  };
  GAME_DATE date{};
  bool ok = read(row.title, sizeof row.title, "FileRead ERROR -> scn_name") &&
            read(&date, sizeof date, "FileRead ERROR -> turn");
  for (int i = 0; ok && i < 3; ++i) ok = read(row.desc[i], 51, "FileRead ERROR -> kaisetu");
  CloseHandle(h);
  if (!ok) return false;
  // The title is shown as text: it ends inside its field whatever the file holds.
  row.title[sizeof row.title - 1] = 0;
  row.turns = static_cast<i16>(date.last_turn - date.turn + 1);
  row.first_turn = date.turn;
  for (int i = 0; i < 2; ++i) {
    row.desc[i][50] = '\r';
    row.desc[i][51] = '\n';
  }
  return true;
}
