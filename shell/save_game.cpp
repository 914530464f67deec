#include "save_game.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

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
#include "stubs_message.h"

namespace {

constexpr int kBlocks = 29;  // the head and blocks 1-28
constexpr int kCountBlocks = 26;  // from here on a file that ends early keeps what is missing
// A member list longer than this is no list the game makes.
constexpr long kMembersMax = 4096;
constexpr long kLandTransMax = 9999;
constexpr std::size_t kSaveFileMax = 64u << 20;

char g_ending_file[25] = {};
std::function<void(int)> g_block_hook;

// ---- writing -----------------------------------------------------------------------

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
  void zeros(std::size_t n) { b.insert(b.end(), n, 0); }
};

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

void put_slots(Out& o, const SCOUT_SLOT* slots) {
  for (int k = 0; k < SCOUT_SLOT_MAX; ++k) {
    SCOUT_SLOT s;
    std::memcpy(&s, &slots[k], sizeof s);
    if (s.state == -1) continue;
    put_members(o, s.oad, std::max<long>(static_cast<i16>(s.count), 0));
  }
}

// ---- reading -----------------------------------------------------------------------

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
  bool skip(std::size_t n) {
    if (n > left) return false;
    p += n;
    left -= n;
    return true;
  }
};

// Everything a load reads, checked, before any of it reaches the campaign.
struct Staged {
  std::unique_ptr<CampaignTables> t{new CampaignTables(campaign())};
  std::vector<AF_MEMBER> base_members[BASE_MAX][SCOUT_SLOT_MAX];
  std::vector<AF_MEMBER> tf_members[SIDES][TF_MAX][SCOUT_SLOT_MAX];
  std::vector<AF_MEMBER> af_members[SIDES][AF_MAX];
  std::vector<TRANS_ROUTE> land_trans;
  char doc_names[3][SCN_NAME_LEN] = {};
  int ship_docs[SIDES] = {};
  int subm_docs[SIDES] = {};
  u8 place_names = 0, zoom = 0;
  i16 org_x = 0, org_y = 0, weather_shown = 0;
  SIGHT_SAVE sight{};
  u16 seen[12] = {};
  char ending[25] = {};
  i32 bonus[2] = {0, 0};
  std::vector<i16> counts[3];
};

bool read_members(In& in, long n, std::vector<AF_MEMBER>* out) {
  if (n < 0 || n > kMembersMax || static_cast<std::size_t>(n) * sizeof(AF_MEMBER) > in.left) return false;
  out->resize(static_cast<std::size_t>(n));
  return n == 0 || in.raw(out->data(), static_cast<std::size_t>(n) * sizeof(AF_MEMBER));
}

bool read_slots(In& in, SCOUT_SLOT* slots, std::vector<AF_MEMBER>* members, i16 free_radius) {
  for (int k = 0; k < SCOUT_SLOT_MAX; ++k) {
    SCOUT_SLOT s;
    std::memcpy(&s, &slots[k], sizeof s);
    s.oad = 0;
    if (s.state == -1) {
      s.count = 0;
      s.radius = free_radius;
      members[k].clear();
    } else if (!read_members(in, static_cast<i16>(s.count), &members[k])) {
      return false;
    }
    std::memcpy(&slots[k], &s, sizeof s);
  }
  return true;
}

// Reads blocks 1-25 (and what is there of 26-28) into the staging state.
// Returns 0 on success, 1 for a bad file, 2 for a version too old.
int parse(In& in, Staged& st, CampaignTables& t, std::vector<std::uint8_t>* tail) {
  u16 version = 0;
  if (!in.get(&version)) return 1;
  if (static_cast<i16>(version) < static_cast<i16>(SAVE_VERSION_OLDEST)) return 2;
  const int v = version == 251 || version == 252 ? version : 253;
  if (!in.skip(18) || !in.raw(t.scn_title, sizeof t.scn_title) || !in.skip(2)) return 1;

  if (!in.raw(t.ac_type, sizeof t.ac_type) || !in.raw(t.ship_class, sizeof t.ship_class) ||
      !in.raw(t.subm_class, sizeof t.subm_class) || !in.raw(st.doc_names, sizeof st.doc_names) ||
      !in.get(&t.date))
    return 1;
  std::memcpy(t.weather, scn_weather_default, sizeof t.weather);
  t.base_count = BASE_ON_MAP;
  if (!in.get(&t.news)) return 1;

  for (int b = 0; b < BASE_MAX; ++b)
    if (!in.get(&t.base[b]) || !read_slots(in, t.base[b].scout, st.base_members[b], 0)) return 1;

  if (!in.raw(t.trans_route, sizeof t.trans_route) || !in.raw(t.land_route, sizeof t.land_route)) return 1;
  i32 n = 0;
  if (!in.get(&n) || n < 0 || n > kLandTransMax || static_cast<std::size_t>(n) * sizeof(TRANS_ROUTE) > in.left)
    return 1;
  st.land_trans.resize(static_cast<std::size_t>(n));
  if (n > 0 && !in.raw(st.land_trans.data(), st.land_trans.size() * sizeof(TRANS_ROUTE))) return 1;
  if (!in.raw(t.supply_route, sizeof t.supply_route) || !in.raw(t.merchant, sizeof t.merchant) ||
      !in.raw(t.first_merchant_class, sizeof t.first_merchant_class))
    return 1;
  if (!in.raw(t.ship, sizeof t.ship)) return 1;
  for (int s = 0; s < SIDES; ++s) {
    for (int f = 0; f < TF_MAX; ++f)
      if (!in.get(&t.tf[s][f]) || !read_slots(in, t.tf[s][f].scout, st.tf_members[s][f], -1)) return 1;
    if (!in.raw(t.trans_order[s], sizeof t.trans_order[s])) return 1;
  }
  if (!in.raw(t.sf, sizeof t.sf)) return 1;
  if (!in.raw(t.jp_dock, sizeof t.jp_dock) || !in.raw(t.al_dock, sizeof t.al_dock) || !in.get(&t.tech) ||
      !in.raw(t.dev, sizeof t.dev) || !in.raw(t.plant, sizeof t.plant) || !in.raw(t.crew_pool, sizeof t.crew_pool))
    return 1;
  for (int s = 0; s < SIDES; ++s)
    for (int a = 0; a < AF_MAX; ++a) {
      AF_DATA& af = t.af[s][a];
      if (!in.get(&af)) return 1;
      af.oad = 0;
      if (af.exists == 1) {
        if (!read_members(in, af.member_count, &st.af_members[s][a])) return 1;
      } else {
        af.member_count = 0;
        st.af_members[s][a].clear();
      }
    }
  if (!in.raw(t.land_order, sizeof t.land_order) || !in.raw(t.link, sizeof t.link) || !in.get(&t.env) ||
      !in.get(&t.level))
    return 1;
  if (!in.skip(2) || !in.get(&st.place_names) || !in.get(&st.zoom) || !in.get(&st.org_x) || !in.get(&st.org_y) ||
      !in.get(&st.weather_shown))
    return 1;
  if (!in.get(&st.sight.tf[0]) || !in.get(&st.sight.tf[1]) || !in.get(&st.sight.trans[0]) ||
      !in.get(&st.sight.trans[1]))
    return 1;
  for (int s = 0; s < SIDES; ++s) {
    if (!in.get(&st.sight.af[s][0])) return 1;
    st.sight.af[s][1] = 0;
    if (v != 251 && !in.get(&st.sight.af[s][1])) return 1;
  }
  if (!in.raw(st.seen, sizeof st.seen) || !in.get(&st.sight.sf[0]) || !in.get(&st.sight.sf[1]) ||
      !in.raw(t.weather, sizeof t.weather) || !in.raw(t.tf_mission, sizeof t.tf_mission) ||
      !in.raw(t.sf_mission, sizeof t.sf_mission) || !in.raw(st.ending, sizeof st.ending) ||
      !in.raw(t.loss, sizeof t.loss))
    return 1;

  // The class descriptions: a count beyond its table refuses the file.
  std::memset(t.ship_doc, 0, sizeof t.ship_doc);
  std::memset(t.subm_doc, 0, sizeof t.subm_doc);
  struct DocTable {
    CLASS_DOC* rows;
    int max;
    int* count;
  } docs[4] = {{t.ship_doc[0], SHIP_CLASS_MAX, &st.ship_docs[0]},
               {t.ship_doc[1], SHIP_CLASS_MAX, &st.ship_docs[1]},
               {t.subm_doc[0], SUBM_CLASS_MAX, &st.subm_docs[0]},
               {t.subm_doc[1], SUBM_CLASS_MAX, &st.subm_docs[1]}};
  for (DocTable& d : docs) {
    i32 c = 0;
    if (!in.get(&c) || c < 0 || c > d.max) return 1;
    if (!in.raw(d.rows, static_cast<std::size_t>(c) * sizeof(CLASS_DOC))) return 1;
    *d.count = c;
  }
  if (v >= 253 && !in.raw(st.bonus, sizeof st.bonus)) return 1;
  // Blocks 26-28 may be cut short: the caller keeps what is missing.
  tail->assign(in.p, in.p + in.left);
  return 0;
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
  ok = ok && MoveFileExA(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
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
void commit(Staged& st, const std::vector<std::uint8_t>& tail) {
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
  std::memcpy(kept.ac_doc, st.doc_names[0], SCN_NAME_LEN);
  std::memcpy(kept.ship_doc, st.doc_names[1], SCN_NAME_LEN);
  std::memcpy(kept.subm_doc, st.doc_names[2], SCN_NAME_LEN);
  for (int s = 0; s < SIDES; ++s) {
    kept.ship_doc_count[s] = st.ship_docs[s];
    kept.subm_doc_count[s] = st.subm_docs[s];
  }
  g_map_place_names = st.place_names;
  g_map_zoom = st.zoom;
  g_map_org_x = st.org_x;
  g_map_org_y = st.org_y;
  g_map_weather_shown = st.weather_shown;
  sight_save_set(st.sight);
  std::memcpy(bs_seen_mask, st.seen, sizeof st.seen);
  std::memcpy(g_ending_file, st.ending, sizeof g_ending_file);
  start_bonus_set(0, st.bonus[0]);
  start_bonus_set(1, st.bonus[1]);

  // Blocks 26-28: each part read whole is taken, what the file lacks stays.
  std::size_t at = 0;
  auto take = [&](void* dst, std::size_t n) {
    if (at + n > tail.size()) return false;
    std::memcpy(dst, tail.data() + at, n);
    at += n;
    return true;
  };
  OFFICER_BLOCK officer;
  if (take(&officer, sizeof officer)) c.officer = officer;
  EVENT_COUNT* counters[3] = {&turn_event_count(), &occupy_event_count(), &diplo_event_count()};
  for (EVENT_COUNT* e : counters) {
    std::vector<i16> v(static_cast<std::size_t>(e->Size()));
    if (!take(v.data(), v.size() * sizeof(i16))) break;
    for (int k = 0; k < e->Size(); ++k) e->Set(k, v[static_cast<std::size_t>(k)]);
  }
  i16 scn_no = 0;
  if (take(&scn_no, sizeof scn_no)) c.scn_no = scn_no;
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
  auto block = [&blocks](int k, const Out& o) { blocks[static_cast<std::size_t>(k)] = o.b; };

  {
    SAVE_HEAD h{};
    h.version = static_cast<u16>(version);
    save_time_stamp(h.f_time);
    std::memcpy(h.title_name, c.scn_title, sizeof h.title_name);
    h.turn = c.date.turn;
    Out o;
    o.put(h);
    block(0, o);
  }
  Out o;
  o.raw(c.ac_type, sizeof c.ac_type);
  block(1, o);
  o = Out{};
  o.raw(c.ship_class, sizeof c.ship_class);
  block(2, o);
  o = Out{};
  o.raw(c.subm_class, sizeof c.subm_class);
  block(3, o);
  o = Out{};
  o.raw(scn_kept().ac_doc, SCN_NAME_LEN);
  o.raw(scn_kept().ship_doc, SCN_NAME_LEN);
  o.raw(scn_kept().subm_doc, SCN_NAME_LEN);
  block(4, o);
  o = Out{};
  o.put(c.date);
  block(5, o);
  o = Out{};
  o.put(c.news);
  block(6, o);
  o = Out{};
  for (int b = 0; b < BASE_MAX; ++b) {
    o.put(c.base[b]);
    put_slots(o, c.base[b].scout);
  }
  block(7, o);
  o = Out{};
  o.raw(c.trans_route, sizeof c.trans_route);
  o.raw(c.land_route, sizeof c.land_route);
  block(8, o);
  o = Out{};
  {
    ClsGroundTransList list;
    const i32 n = list.Count();
    o.put(n);
    for (int i = 0; i < n; ++i) {
      TRANS_ROUTE r{};
      list.GetDataAt(i, &r);
      o.put(r);
    }
  }
  block(9, o);
  o = Out{};
  o.raw(c.supply_route, sizeof c.supply_route);
  o.raw(c.merchant, sizeof c.merchant);
  o.raw(c.first_merchant_class, sizeof c.first_merchant_class);
  block(10, o);
  o = Out{};
  o.raw(c.ship, sizeof c.ship);
  block(11, o);
  for (int s = 0; s < SIDES; ++s) {
    o = Out{};
    for (int f = 0; f < TF_MAX; ++f) {
      o.put(c.tf[s][f]);
      put_slots(o, c.tf[s][f].scout);
    }
    o.raw(c.trans_order[s], sizeof c.trans_order[s]);
    block(12 + s, o);
  }
  o = Out{};
  o.raw(c.sf, sizeof c.sf);
  block(14, o);
  o = Out{};
  o.raw(c.jp_dock, sizeof c.jp_dock);
  o.raw(c.al_dock, sizeof c.al_dock);
  o.put(c.tech);
  o.raw(c.dev, sizeof c.dev);
  block(15, o);
  o = Out{};
  o.raw(c.plant, sizeof c.plant);
  block(16, o);
  o = Out{};
  o.raw(c.crew_pool, sizeof c.crew_pool);
  block(17, o);
  o = Out{};
  for (int s = 0; s < SIDES; ++s)
    for (int a = 0; a < AF_MAX; ++a) {
      AF_DATA& af = c.af[s][a];
      if (!af.exists && af.oad != 0) {
        // An inactive formation keeps no members.
        c.members.release(af.oad);
        af.oad = 0;
        af.member_count = 0;
      }
      o.put(af);
      if (af.exists == 1) put_members(o, af.oad, af.member_count);
    }
  block(18, o);
  o = Out{};
  o.raw(c.land_order, sizeof c.land_order);
  o.raw(c.link, sizeof c.link);
  block(19, o);
  o = Out{};
  o.put(c.env);
  o.put(c.level);
  block(20, o);
  o = Out{};
  o.zeros(2);
  o.put(g_map_place_names);
  o.put(g_map_zoom);
  o.put(static_cast<i16>(g_map_org_x));
  o.put(static_cast<i16>(g_map_org_y));
  o.put(static_cast<i16>(g_map_weather_shown));
  block(21, o);
  o = Out{};
  SIGHT_SAVE sight{};
  sight_save_get(&sight);
  o.put(sight.tf[0]);
  o.put(sight.tf[1]);
  o.put(sight.trans[0]);
  o.put(sight.trans[1]);
  for (int s = 0; s < SIDES; ++s) {
    o.put(sight.af[s][0]);
    if (version != 251) o.put(sight.af[s][1]);
  }
  block(22, o);
  o = Out{};
  o.raw(bs_seen_mask, sizeof(u16) * 12);
  o.put(sight.sf[0]);
  o.put(sight.sf[1]);
  o.raw(c.weather, sizeof c.weather);
  o.raw(c.tf_mission, sizeof c.tf_mission);
  o.raw(c.sf_mission, sizeof c.sf_mission);
  o.raw(g_ending_file, sizeof g_ending_file);
  o.raw(c.loss, sizeof c.loss);
  block(23, o);
  o = Out{};
  {
    const SCN_KEPT& k = scn_kept();
    struct Doc {
      const CLASS_DOC* rows;
      int count;
      int max;
    } docs[4] = {{c.ship_doc[0], k.ship_doc_count[0], SHIP_CLASS_MAX},
                 {c.ship_doc[1], k.ship_doc_count[1], SHIP_CLASS_MAX},
                 {c.subm_doc[0], k.subm_doc_count[0], SUBM_CLASS_MAX},
                 {c.subm_doc[1], k.subm_doc_count[1], SUBM_CLASS_MAX}};
    for (const Doc& d : docs) {
      const i32 n = std::clamp(d.count, 0, d.max);
      o.put(n);
      o.raw(d.rows, static_cast<std::size_t>(n) * sizeof(CLASS_DOC));
    }
  }
  block(24, o);
  o = Out{};
  if (version >= 253) {
    o.put(static_cast<i32>(start_bonus_get(0)));
    o.put(static_cast<i32>(start_bonus_get(1)));
  }
  block(25, o);
  o = Out{};
  o.put(c.officer);
  block(26, o);
  o = Out{};
  EVENT_COUNT* counters[3] = {&turn_event_count(), &occupy_event_count(), &diplo_event_count()};
  for (EVENT_COUNT* e : counters)
    for (int k = 0; k < e->Size(); ++k) o.put(static_cast<i16>(e->Count(k)));
  block(27, o);
  o = Out{};
  o.put(c.scn_no);
  block(28, o);
  return blocks;
}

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
  std::vector<std::uint8_t> tail;
  const int r = parse(in, *st, *st->t, &tail);
  if (r == 2) message("セーブバージョンが違います。");
  if (r != 0) return fail();
  // The event tables come back from their files; a bad one refuses the load
  // with its file error, and every table stays as it was.
  try {
    event_files_load();
  } catch (kvCError* e) {
    e->Report(GetActiveWindow(), nullptr);
    delete e;
    return fail();
  }
  commit(*st, tail);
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
