#include "save_game.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "campaign_state.h"
#include "diplomacy.h"
#include "events.h"
#include "land_trans.h"
#include "map_render.h"
#include "map_view.h"
#include "kv_error.h"
#include "options.h"
#include "phase_clock.h"
#include "platform/win32.h"
#include "scn_load.h"
#include "sighting.h"
#include "sighting_save.h"
#include "window_message.h"

namespace {

constexpr int kBlocks = 29;  // the head and blocks 1-28
constexpr int kCountBlocks = 26;  // from here on a file that ends early keeps what is missing
// A member list longer than this is no list the game makes.
constexpr long kMembersMax = 4096;
constexpr long kLandTransMax = 9999;
constexpr std::size_t kSaveFileMax = 64u << 20;

char g_ending_file[25] = {};
std::function<void(int)> g_block_hook;

// What a save keeps beside the tables: the names of the data-sheet files,
// the map view, the sighted bits and the options outside the tables.
// Gathered before writing; a load fills it and hands it out once the whole
// file was good.
struct Beside {
  char doc_names[3][SCN_NAME_LEN] = {};
  u8 map_reserved[2] = {};  // written 0, read and left
  u8 place_names = 0;
  u8 zoom = 0;
  i16 org_x = 0, org_y = 0;  // the low 16 bits of the view origin
  i16 weather_shown = 0;
  SIGHT_SAVE sight{};
  u16 seen[12] = {};
  char ending[25] = {};
  i32 bonus[2] = {0, 0};
};

Beside beside_now() {
  Beside b;
  const SCN_KEPT& k = scn_kept();
  std::memcpy(b.doc_names[0], k.ac_doc, SCN_NAME_LEN);
  std::memcpy(b.doc_names[1], k.ship_doc, SCN_NAME_LEN);
  std::memcpy(b.doc_names[2], k.subm_doc, SCN_NAME_LEN);
  b.place_names = g_map_place_names;
  b.zoom = g_map_zoom;
  b.org_x = static_cast<i16>(g_map_org_x);
  b.org_y = static_cast<i16>(g_map_org_y);
  b.weather_shown = static_cast<i16>(g_map_weather_shown);
  sight_save_get(&b.sight);
  std::memcpy(b.seen, bs_seen_mask, sizeof b.seen);
  std::memcpy(b.ending, g_ending_file, sizeof b.ending);
  b.bonus[0] = start_bonus_get(0);
  b.bonus[1] = start_bonus_get(1);
  return b;
}

void beside_apply(const Beside& b) {
  SCN_KEPT& k = scn_kept();
  std::memcpy(k.ac_doc, b.doc_names[0], SCN_NAME_LEN);
  std::memcpy(k.ship_doc, b.doc_names[1], SCN_NAME_LEN);
  std::memcpy(k.subm_doc, b.doc_names[2], SCN_NAME_LEN);
  g_map_place_names = b.place_names;
  g_map_zoom = b.zoom;
  g_map_org_x = b.org_x;
  g_map_org_y = b.org_y;
  g_map_weather_shown = b.weather_shown;
  sight_save_set(b.sight);
  std::memcpy(bs_seen_mask, b.seen, sizeof b.seen);
  std::memcpy(g_ending_file, b.ending, sizeof g_ending_file);
  start_bonus_set(0, b.bonus[0]);
  start_bonus_set(1, b.bonus[1]);
}

// ---- writing and reading bytes -------------------------------------------------------

struct Out {
  std::vector<std::uint8_t> b;
  void raw(const void* p, std::size_t n) {
    const auto* c = static_cast<const std::uint8_t*>(p);
    b.insert(b.end(), c, c + n);
  }
  template <class T>
  void put(const T& v) {
    raw(&v, sizeof v);
  }
};

struct In {
  const std::uint8_t* p;
  std::size_t left;
  bool raw(void* dst, std::size_t n) {
    if (n > left) return false;
    std::memcpy(dst, p, n);
    p += n;
    left -= n;
    return true;
  }
  template <class T>
  bool get(T* v) {
    return raw(v, sizeof *v);
  }
};

// Everything a load reads, checked, before any of it reaches the campaign.
struct Staged {
  std::unique_ptr<CampaignTables> t{new CampaignTables(campaign())};
  Beside beside;
  std::vector<AF_MEMBER> base_members[BASE_MAX][SCOUT_SLOT_MAX];
  std::vector<AF_MEMBER> tf_members[SIDES][TF_MAX][SCOUT_SLOT_MAX];
  std::vector<AF_MEMBER> af_members[SIDES][AF_MAX];
  std::vector<TRANS_ROUTE> land_trans;
  int ship_docs[SIDES] = {};
  int subm_docs[SIDES] = {};
  std::vector<i16> counts[3];  // the fire counters the file holds whole
};

// ---- the member lists ----------------------------------------------------------------

// The member entries of a slot or formation: `n` records, from its array
// where it has one (entries past its end are written empty).
void put_members(Out& o, u32 handle, long n) {
  const AF_MEMBER* m = campaign().members.get(handle);
  const long have = m ? static_cast<long>(campaign().members.size(handle)) : 0;
  for (long i = 0; i < n; ++i) {
    AF_MEMBER e{};
    if (i < have)
      std::memcpy(&e, m + i, sizeof e);
    else
      e.type = -1;
    o.put(e);
  }
}

bool read_members(In& in, long n, std::vector<AF_MEMBER>* out) {
  if (n < 0 || n > kMembersMax || static_cast<std::size_t>(n) * sizeof(AF_MEMBER) > in.left) return false;
  out->resize(static_cast<std::size_t>(n));
  return n == 0 || in.raw(out->data(), static_cast<std::size_t>(n) * sizeof(AF_MEMBER));
}

// A record with search slots as the file keeps it: the member-array
// handles mean nothing outside this run and are written 0, so that the same
// campaign always gives the same file.
template <class R>
R without_handles(const R& rec) {
  R r = rec;
  for (auto& s : r.scout) s.oad = 0;
  return r;
}

// The record, then the members of each slot in use.
template <class R>
void put_with_slots(Out& o, const R& rec) {
  o.put(without_handles(rec));
  for (int k = 0; k < SCOUT_SLOT_MAX; ++k) {
    SCOUT_SLOT s;
    std::memcpy(&s, &rec.scout[k], sizeof s);
    if (s.state == -1) continue;
    put_members(o, s.oad, std::max<long>(static_cast<i16>(s.count), 0));
  }
}

// The same read back; a free slot gets no members and the search radius
// `free_radius`.
template <class R>
bool get_with_slots(In& in, R* rec, std::vector<AF_MEMBER>* members, i16 free_radius) {
  if (!in.get(rec)) return false;
  for (int k = 0; k < SCOUT_SLOT_MAX; ++k) {
    SCOUT_SLOT s;
    std::memcpy(&s, &rec->scout[k], sizeof s);
    s.oad = 0;
    if (s.state == -1) {
      s.count = 0;
      s.radius = free_radius;
      members[k].clear();
    } else if (!read_members(in, static_cast<i16>(s.count), &members[k])) {
      return false;
    }
    std::memcpy(&rec->scout[k], &s, sizeof s);
  }
  return true;
}

// ---- the blocks -------------------------------------------------------------------------

// The parts of the blocks that are more than bytes lying in one place: each
// a writer and its reader.
void bases_write(Out& o, int) {
  for (const BS_DATA& b : campaign().base) put_with_slots(o, b);
}
bool bases_read(In& in, Staged& st, int) {
  for (int b = 0; b < BASE_MAX; ++b)
    if (!get_with_slots(in, &st.t->base[b], st.base_members[b], 0)) return false;
  return true;
}

void land_trans_write(Out& o, int) {
  ClsGroundTransList list;
  const i32 n = list.Count();
  o.put(n);
  for (int i = 0; i < n; ++i) {
    TRANS_ROUTE r{};
    list.GetDataAt(i, &r);
    o.put(r);
  }
}
bool land_trans_read(In& in, Staged& st, int) {
  i32 n = 0;
  if (!in.get(&n) || n < 0 || n > kLandTransMax || static_cast<std::size_t>(n) * sizeof(TRANS_ROUTE) > in.left)
    return false;
  st.land_trans.resize(static_cast<std::size_t>(n));
  return n == 0 || in.raw(st.land_trans.data(), st.land_trans.size() * sizeof(TRANS_ROUTE));
}

template <int Side>
void fleets_write(Out& o, int) {
  for (const TF_DATA& f : campaign().tf[Side]) put_with_slots(o, f);
}
template <int Side>
bool fleets_read(In& in, Staged& st, int) {
  for (int f = 0; f < TF_MAX; ++f)
    if (!get_with_slots(in, &st.t->tf[Side][f], st.tf_members[Side][f], -1)) return false;
  return true;
}

void formations_write(Out& o, int) {
  CampaignState& c = campaign();
  for (int s = 0; s < SIDES; ++s)
    for (AF_DATA& af : c.af[s]) {
      if (!af.exists && af.oad != 0) {
        // An inactive formation keeps no members.
        c.members.release(af.oad);
        af.oad = 0;
        af.member_count = 0;
      }
      AF_DATA rec = af;
      rec.oad = 0;  // as the search slots' handles
      o.put(rec);
      if (af.exists == 1) put_members(o, af.oad, af.member_count);
    }
}
bool formations_read(In& in, Staged& st, int) {
  for (int s = 0; s < SIDES; ++s)
    for (int a = 0; a < AF_MAX; ++a) {
      AF_DATA& af = st.t->af[s][a];
      if (!in.get(&af)) return false;
      af.oad = 0;
      if (af.exists == 1) {
        if (!read_members(in, af.member_count, &st.af_members[s][a])) return false;
      } else {
        af.member_count = 0;
        st.af_members[s][a].clear();
      }
    }
  return true;
}

// The four class-description tables, each as a row count and that many
// rows from the first. The rows written reach up to the last sheet the
// kept count stands for, so that a sheet lying behind an unused one (the
// merchant classes from 60 on) is kept too; with the used sheets first it
// is the count itself. A count beyond its table refuses the file; the used
// sheets among the rows read are the new count.
int doc_rows(const CLASS_DOC* rows, int count, int max) {
  int n = 0;
  for (int i = 0, used = 0; i < max && used < count; ++i)
    if (rows[i].used != -1) {
      ++used;
      n = i + 1;
    }
  return n;
}

void docs_write(Out& o, int) {
  const CampaignState& c = campaign();
  const SCN_KEPT& k = scn_kept();
  const struct {
    const CLASS_DOC* rows;
    int count, max;
  } docs[4] = {{c.ship_doc[0], k.ship_doc_count[0], SHIP_CLASS_MAX},
               {c.ship_doc[1], k.ship_doc_count[1], SHIP_CLASS_MAX},
               {c.subm_doc[0], k.subm_doc_count[0], SUBM_CLASS_MAX},
               {c.subm_doc[1], k.subm_doc_count[1], SUBM_CLASS_MAX}};
  for (const auto& d : docs) {
    const i32 n = doc_rows(d.rows, d.count, d.max);
    o.put(n);
    o.raw(d.rows, static_cast<std::size_t>(n) * sizeof(CLASS_DOC));
  }
}
bool docs_read(In& in, Staged& st, int) {
  CampaignTables& t = *st.t;
  // The sheets past the count are empty, as a scenario load leaves them.
  std::memset(t.ship_doc, 0, sizeof t.ship_doc);
  std::memset(t.subm_doc, 0, sizeof t.subm_doc);
  for (int s = 0; s < SIDES; ++s) {
    for (CLASS_DOC& d : t.ship_doc[s]) d.used = -1;
    for (CLASS_DOC& d : t.subm_doc[s]) d.used = -1;
  }
  const struct {
    CLASS_DOC* rows;
    int max;
    int* count;
  } docs[4] = {{t.ship_doc[0], SHIP_CLASS_MAX, &st.ship_docs[0]},
               {t.ship_doc[1], SHIP_CLASS_MAX, &st.ship_docs[1]},
               {t.subm_doc[0], SUBM_CLASS_MAX, &st.subm_docs[0]},
               {t.subm_doc[1], SUBM_CLASS_MAX, &st.subm_docs[1]}};
  for (const auto& d : docs) {
    i32 n = 0;
    if (!in.get(&n) || n < 0 || n > d.max) return false;
    if (!in.raw(d.rows, static_cast<std::size_t>(n) * sizeof(CLASS_DOC))) return false;
    *d.count = 0;
    for (int i = 0; i < n; ++i) *d.count += d.rows[i].used != -1 ? 1 : 0;
  }
  return true;
}

EVENT_COUNT* const* fire_counters() {
  static EVENT_COUNT* const counters[3] = {&turn_event_count(), &occupy_event_count(), &diplo_event_count()};
  return counters;
}
void counters_write(Out& o, int) {
  for (int i = 0; i < 3; ++i) {
    const EVENT_COUNT& e = *fire_counters()[i];
    for (int k = 0; k < e.Size(); ++k) o.put(static_cast<i16>(e.Count(k)));
  }
}
// Each counter object is taken only when the file holds it whole.
bool counters_read(In& in, Staged& st, int) {
  for (int i = 0; i < 3; ++i) {
    std::vector<i16> v(static_cast<std::size_t>(fire_counters()[i]->Size()));
    if (!in.raw(v.data(), v.size() * sizeof(i16))) return false;
    st.counts[i] = std::move(v);
  }
  return true;
}

// One part of a block: bytes of the tables, bytes of what lies beside them,
// or a writer and reader of its own; present from a version on.
struct Part {
  enum Kind : u8 { kTables, kBeside, kOwn } kind;
  std::size_t at = 0, size = 0;
  void (*write)(Out&, int version) = nullptr;
  bool (*read)(In&, Staged&, int version) = nullptr;
  int since = SAVE_VERSION_OLDEST;
};

#define TABLES(field) Part{Part::kTables, offsetof(CampaignTables, field), sizeof(std::declval<CampaignTables&>().field)}
#define BESIDE(field) Part{Part::kBeside, offsetof(Beside, field), sizeof(std::declval<Beside&>().field)}
#define BESIDE_SINCE(field, v) \
  Part{Part::kBeside, offsetof(Beside, field), sizeof(std::declval<Beside&>().field), nullptr, nullptr, v}
#define OWN(name) Part{Part::kOwn, 0, 0, name##_write, name##_read}

// Blocks 1-28 of the file, in file order; both the writer and the reader
// walk this table. Per-side tables are side 0, then side 1.
const std::vector<std::vector<Part>>& layout() {
  static const std::vector<std::vector<Part>> blocks = {
      /* 1 */ {TABLES(ac_type)},
      /* 2 */ {TABLES(ship_class)},
      /* 3 */ {TABLES(subm_class)},
      /* 4 */ {BESIDE(doc_names)},
      /* 5 */ {TABLES(date)},
      /* 6 */ {TABLES(news)},
      /* 7 */ {OWN(bases)},
      /* 8 */ {TABLES(trans_route), TABLES(land_route)},
      /* 9 */ {OWN(land_trans)},
      /* 10 */ {TABLES(supply_route), TABLES(merchant), TABLES(first_merchant_class)},
      /* 11 */ {TABLES(ship)},
      /* 12 */ {Part{Part::kOwn, 0, 0, fleets_write<0>, fleets_read<0>}, TABLES(trans_order[0])},
      /* 13 */ {Part{Part::kOwn, 0, 0, fleets_write<1>, fleets_read<1>}, TABLES(trans_order[1])},
      /* 14 */ {TABLES(sf)},
      /* 15 */ {TABLES(jp_dock), TABLES(al_dock), TABLES(tech), TABLES(dev)},
      /* 16 */ {TABLES(plant)},
      /* 17 */ {TABLES(crew_pool)},
      /* 18 */ {OWN(formations)},
      /* 19 */ {TABLES(land_order), TABLES(link)},
      /* 20 */ {TABLES(env), TABLES(level)},
      /* 21 */ {BESIDE(map_reserved), BESIDE(place_names), BESIDE(zoom), BESIDE(org_x), BESIDE(org_y),
                BESIDE(weather_shown)},
      /* 22 */ {BESIDE(sight.tf), BESIDE(sight.trans), BESIDE(sight.af[0][0]), BESIDE_SINCE(sight.af[0][1], 252),
                BESIDE(sight.af[1][0]), BESIDE_SINCE(sight.af[1][1], 252)},
      /* 23 */ {BESIDE(seen), BESIDE(sight.sf), TABLES(weather), TABLES(tf_mission), TABLES(sf_mission),
                BESIDE(ending), TABLES(loss)},
      /* 24 */ {OWN(docs)},
      /* 25 */ {BESIDE_SINCE(bonus, 253)},
      /* 26 */ {TABLES(officer)},
      /* 27 */ {OWN(counters)},
      /* 28 */ {TABLES(scn_no)},
  };
  return blocks;
}

#undef TABLES
#undef BESIDE
#undef BESIDE_SINCE
#undef OWN

// Reads blocks 1-28 into the staging state. Returns 0 on success, 1 for a
// bad file, 2 for a version too old.
int parse(In& in, Staged& st) {
  u16 version = 0;
  if (!in.get(&version)) return 1;
  if (static_cast<i16>(version) < static_cast<i16>(SAVE_VERSION_OLDEST)) return 2;
  const int v = version == 251 || version == 252 ? version : 253;
  SAVE_HEAD head{};
  if (!in.raw(reinterpret_cast<std::uint8_t*>(&head) + sizeof head.version, sizeof head - sizeof head.version))
    return 1;
  std::memcpy(st.t->scn_title, head.title_name, sizeof st.t->scn_title);
  st.t->base_count = BASE_ON_MAP;

  auto* tables = reinterpret_cast<std::uint8_t*>(st.t.get());
  auto* beside = reinterpret_cast<std::uint8_t*>(&st.beside);
  const auto& blocks = layout();
  for (std::size_t k = 0; k < blocks.size(); ++k)
    for (const Part& p : blocks[k]) {
      if (v < p.since) continue;
      const bool ok = p.kind == Part::kTables   ? in.raw(tables + p.at, p.size)
                      : p.kind == Part::kBeside ? in.raw(beside + p.at, p.size)
                                                : p.read(in, st, v);
      // The last three blocks may be cut short: what is missing keeps its value.
      if (!ok) return static_cast<int>(k) + 1 >= kCountBlocks ? 0 : 1;
    }
  return 0;
}

// True when every ship list of the tables (the four of each base, the three
// of each fleet slot, each submarine fleet's) is one the game can hold: its
// head and every next link followed are -1 or a ship index, and no ship is
// reached twice, neither in one list (a loop) nor from two lists, so each
// list ends within a side's worth of ships. A base's lists hold its holding
// side's ships. Front links are left alone: the walks never follow them and
// list_unlink mends the known damage to them.
bool ship_lists_whole(const CampaignTables& t) {
  for (int side = 0; side < SIDES; ++side) {
    std::vector<bool> reached(SHIP_MAX, false);
    auto whole = [&](int s) {
      for (; s != -1; s = t.link[side][s].next) {
        if (s < 0 || s >= SHIP_MAX || reached[static_cast<std::size_t>(s)]) return false;
        reached[static_cast<std::size_t>(s)] = true;
      }
      return true;
    };
    for (const BS_DATA& b : t.base)
      if (bs_side(b) == side)
        for (int k = 0; k < 4; ++k)
          if (!whole(b.list_head[k])) return false;
    for (const TF_DATA& f : t.tf[side])
      for (int k = 0; k < 3; ++k)
        if (!whole(f.list_head[k])) return false;
    for (const SF_DATA& f : t.sf[side])
      if (!whole(f.list_head)) return false;
  }
  return true;
}

void message(const char* text) { WindowMessage(text, 0, 0, nullptr, nullptr); }

std::string save_path(const char* name) { return std::string("save/") + (name ? name : ""); }

// Writes the blocks to "save/<name>" through a temporary file put in place
// only when complete.
bool write_save_file(const char* name, const std::vector<std::vector<std::uint8_t>>& blocks) {
  CreateDirectoryA("save", nullptr);
  const std::string path = save_path(name);
  const std::string tmp = path + ".tmp";
  HANDLE f = CreateFileA(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  for (std::size_t k = 0; k < blocks.size() && ok; ++k) {
    DWORD written = 0;
    const auto& b = blocks[k];
    ok = b.empty() || (WriteFile(f, b.data(), static_cast<DWORD>(b.size()), &written, nullptr) &&
                       written == b.size());
    if (ok && g_block_hook) g_block_hook(static_cast<int>(k));
  }
  ok = ok && FlushFileBuffers(f);
  ok = CloseHandle(f) && ok;
  // Write-through: the folder is synced, so the new name survives a power loss.
  ok = ok && MoveFileExA(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileA(tmp.c_str());
  return ok;
}

bool read_save_file(const char* name, std::vector<std::uint8_t>* bytes) {
  HANDLE f = CreateFileA(save_path(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  const DWORD size = GetFileSize(f, nullptr);
  bool ok = size != INVALID_FILE_SIZE && size <= kSaveFileMax;
  if (ok) {
    bytes->resize(size);
    DWORD got = 0;
    ok = size == 0 || (ReadFile(f, bytes->data(), size, &got, nullptr) && got == size);
  }
  CloseHandle(f);
  return ok;
}

// The running campaign takes the staged state.
void commit(Staged& st) {
  CampaignState& c = campaign();
  static_cast<CampaignTables&>(c) = *st.t;
  c.members.clear();
  auto attach = [&c](const std::vector<AF_MEMBER>& m) -> u32 {
    if (m.empty()) return 0;
    const u32 h = c.members.alloc(m.size());
    std::memcpy(c.members.get(h), m.data(), m.size() * sizeof(AF_MEMBER));
    return h;
  };
  for (int b = 0; b < BASE_MAX; ++b)
    for (int k = 0; k < SCOUT_SLOT_MAX; ++k) c.base[b].scout[k].oad = attach(st.base_members[b][k]);
  for (int s = 0; s < SIDES; ++s) {
    for (int f = 0; f < TF_MAX; ++f)
      for (int k = 0; k < SCOUT_SLOT_MAX; ++k) c.tf[s][f].scout[k].oad = attach(st.tf_members[s][f][k]);
    for (int a = 0; a < AF_MAX; ++a) c.af[s][a].oad = attach(st.af_members[s][a]);
  }

  ClsGroundTransList list;
  list.Clear();
  for (const TRANS_ROUTE& r : st.land_trans) {
    const int id = list.AddNew(0);
    if (id >= 0) list.SetData(id, &r);
  }

  SCN_KEPT& kept = scn_kept();
  for (int s = 0; s < SIDES; ++s) {
    kept.ship_doc_count[s] = st.ship_docs[s];
    kept.subm_doc_count[s] = st.subm_docs[s];
  }
  beside_apply(st.beside);
  for (int i = 0; i < 3; ++i) {
    EVENT_COUNT& e = *fire_counters()[i];
    const std::vector<i16>& v = st.counts[i];
    if (static_cast<int>(v.size()) != e.Size()) continue;  // not in the file
    for (int k = 0; k < e.Size(); ++k) e.Set(k, v[static_cast<std::size_t>(k)]);
  }
}

}  // namespace

void save_block_hook_set(std::function<void(int block)> hook) { g_block_hook = std::move(hook); }

void save_time_stamp(i16 out[9]) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  const int v[9] = {t.tm_sec, t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon, t.tm_year, t.tm_wday, t.tm_yday, t.tm_isdst};
  for (int i = 0; i < 9; ++i) out[i] = static_cast<i16>(v[i]);
}

void ship_rec_check() {
  CampaignState& c = campaign();
  for (int s = 0; s < SIDES; ++s)
    for (int i = 0; i < SHIP_MAX; ++i) {
      SHIP_DATA& sh = c.ship[s][i];
      if (sh.get_cargo_kind() >= 14) {
        sh.set_cargo_kind(GOODS_NONE);
        sh.cargo = 0;
      }
      if (sh.out_goods < 0 || sh.out_goods > 13) {
        sh.out_goods = GOODS_NONE;
        sh.out_amount = 0;
      }
      if (sh.ret_goods < 0 || sh.ret_goods > 13) {
        sh.ret_goods = GOODS_NONE;
        sh.ret_amount = 0;
      }
    }
}

std::vector<std::vector<std::uint8_t>> save_blocks_build(int version) {
  CampaignState& c = campaign();
  std::vector<std::vector<std::uint8_t>> blocks(kBlocks);
  {
    SAVE_HEAD h{};
    h.version = static_cast<u16>(version);
    save_time_stamp(h.f_time);
    std::memcpy(h.title_name, c.scn_title, sizeof h.title_name);
    h.turn = c.date.turn;
    Out o;
    o.put(h);
    blocks[0] = std::move(o.b);
  }
  const Beside beside = beside_now();
  const auto* tables = reinterpret_cast<const std::uint8_t*>(static_cast<const CampaignTables*>(&c));
  const auto* beside_bytes = reinterpret_cast<const std::uint8_t*>(&beside);
  const auto& parts = layout();
  for (std::size_t k = 0; k < parts.size(); ++k) {
    Out o;
    for (const Part& p : parts[k]) {
      if (version < p.since) continue;
      if (p.kind == Part::kTables)
        o.raw(tables + p.at, p.size);
      else if (p.kind == Part::kBeside)
        o.raw(beside_bytes + p.at, p.size);
      else
        p.write(o, version);
    }
    blocks[k + 1] = std::move(o.b);
  }
  return blocks;
}

void ending_file_set(const char* name) {
  std::memset(g_ending_file, 0, sizeof g_ending_file);
  if (name) std::memcpy(g_ending_file, name, strnlen(name, sizeof g_ending_file - 1));
}

const char* ending_file_get() { return g_ending_file; }

bool game_save(const char* name) {
  ship_rec_check();
  const bool ok = write_save_file(name, save_blocks_build(SAVE_VERSION));
  if (ok) {
    ceasefire_seen = 0;
    unsaved_run = 0;
  }
  message(ok ? "セーブしました。" : "セーブに失敗しました。");
  return ok;
}

bool game_load(const char* name) {
  std::vector<std::uint8_t> bytes;
  auto fail = [] {
    message("ロードに失敗しました。");
    return false;
  };
  if (!read_save_file(name, &bytes)) return fail();
  std::unique_ptr<Staged> st(new Staged);
  In in{bytes.data(), bytes.size()};
  const int r = parse(in, *st);
  if (r == 2) message("セーブバージョンが違います。");
  if (r != 0) return fail();
  // Ship lists that run out of the tables, loop or share a ship would hang
  // or misread the walks over them.
  if (!ship_lists_whole(*st->t)) return fail();
  // The event tables come back from their files; a bad one refuses the load
  // with its file error, and every table stays as it was.
  try {
    event_files_load();
  } catch (kvCError* e) {
    e->Report(GetActiveWindow(), nullptr);
    delete e;
    return fail();
  }
  commit(*st);
  CampaignState& c = campaign();
  run_stopped = 1;
  ceasefire_seen = 0;
  diplo_last_set(0, c.news.war_flags);
  if (c.scn_no != 10) c.news.war_flags = static_cast<u8>(c.news.war_flags | WAR_ALLIES);
  ship_rec_check();
  for (int s = 0; s < SIDES; ++s)
    for (int f = 0; f < TF_MAX; ++f) c.tf[s][f].raid_reported = 0;
  map_bmps_load();
  return true;
}
