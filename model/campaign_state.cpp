/*
 * Builds and resets the single campaign object, keeps the pool of member arrays that records reach
 * through handles, and answers a few questions about bases. The lookups, resizing and release of
 * an array all go through one check of slot and generation, so a stale handle changes nothing. A
 * reset zeroes the tables in one sweep, then writes the values whose resting state is not zero and
 * empties the pool. The object is reset as soon as it is allocated, before a caller can reach it.
 */
#include "campaign_state.h"

#include <cstring>
#include <type_traits>

#include "dlg_settings.h"

// The reset clears the tables with memset, which is valid only while this holds. A vector or other
// owning member belongs in CampaignState, beside the pool.
static_assert(std::is_trivially_copyable_v<CampaignTables>);

// ---- member pool ------------------------------------------------------------------

// A handle is (generation << 16) | (slot + 1): 0 is never a handle, and a
// slot reused after a release answers only to its new generation.
u32 MemberPool::alloc(std::size_t count) {
  u32 index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    // The last slot made here has index 0xFFFE, so index + 1 still fits the low 16 bits. A full
    // pool gives 0, which finds nothing.
    if (slots_.size() >= 0xFFFF) return 0;
    index = static_cast<u32>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.used = true;
  s.generation = static_cast<u16>(s.generation + 1 == 0 ? 1 : s.generation + 1);
  AF_MEMBER empty{};
  empty.type = -1;
  empty.equip_val = -1;
  empty.belong_ship_val = -1;
  s.members.assign(count, empty);
  // The first array of an empty pool gets 0x00010001; released and allocated again, the same slot
  // answers to 0x00020001.
  return (static_cast<u32>(s.generation) << 16) | (index + 1);
}

const MemberPool::Slot* MemberPool::find(u32 handle) const {
  const u32 index = (handle & 0xFFFF);
  if (index == 0 || index > slots_.size()) return nullptr;
  const Slot& s = slots_[index - 1];
  if (!s.used || s.generation != (handle >> 16)) return nullptr;
  return &s;
}

// Null also for a valid handle whose array has no entries. A resize or release can leave an
// earlier pointer dangling.
AF_MEMBER* MemberPool::get(u32 handle) {
  const Slot* s = find(handle);
  return s && !s->members.empty() ? const_cast<AF_MEMBER*>(s->members.data()) : nullptr;
}

const AF_MEMBER* MemberPool::get(u32 handle) const {
  const Slot* s = find(handle);
  return s && !s->members.empty() ? s->members.data() : nullptr;
}

std::size_t MemberPool::size(u32 handle) const {
  const Slot* s = find(handle);
  return s ? s->members.size() : 0;
}

bool MemberPool::resize(u32 handle, std::size_t count) {
  const Slot* s = find(handle);
  if (!s) return false;
  AF_MEMBER empty{};
  empty.type = -1;
  empty.equip_val = -1;
  empty.belong_ship_val = -1;
  slots_[(handle & 0xFFFF) - 1].members.resize(count, empty);
  return true;
}

void MemberPool::release(u32 handle) {
  // A second release of the same handle stops here; otherwise its slot would enter the free list
  // twice and be handed to two owners.
  if (!find(handle)) return;
  const u32 index = (handle & 0xFFFF) - 1;
  slots_[index].used = false;
  slots_[index].members.clear();
  free_.push_back(index);
}

std::size_t MemberPool::live() const {
  std::size_t n = 0;
  for (const Slot& s : slots_) n += s.used ? 1 : 0;
  return n;
}

void MemberPool::clear() {
  // Generations start over as well, so handles from before must vanish with the arrays, as they do
  // when reset zeroes the records.
  slots_.clear();
  free_.clear();
}

// ---- the state ----------------------------------------------------------------------

ENV_SETTING env_setting_defaults() {
  ENV_SETTING e{};
  e.reports = 1;
  e.auto_close = 0;
  e.music = 1;
  e.effects = 1;
  e.voice = 1;
  e.movies = 1;
  e.speed = 1;
  e.track = 0;
  e.tactical = 1;
  return e;
}

LEVEL_DATA level_data_defaults() {
  LEVEL_DATA l{};
  l.weather = 1;
  l.supply = 1;
  l.fog = 1;
  l.class_avail = 0;
  l.yard_list = 0;
  l.class_convert = 0;
  l.aircrew = 1;
  l.enemy_knowledge = 0;
  l.research = 1;
  l.dev_rate = 3;
  l.yard_passes = 1;
  l.factory_growth = 1;
  l.crew_factor1 = 70;
  l.crew_factor2 = 55;
  l.crew_growth = 4;
  return l;
}

void CampaignState::reset() {
  std::memset(static_cast<CampaignTables*>(this), 0, sizeof(CampaignTables));
  // A free entry is -1, so the zero fill is not enough.
  for (auto& e : sunk_list) e = -1;
  for (auto& side : sunk_side)
    for (auto& e : side) e = -1;
  env = env_setting_defaults();
  level = level_data_defaults();
  members.clear();
}

// The common dialogs and the music read the player's settings from here.
namespace {
ENV_SETTING& campaign_env() { return campaign().env; }
// Runs during static initialization and passes a function, so the campaign object need not exist
// yet.
[[maybe_unused]] const bool g_env_named = (dlg_settings_source_set(campaign_env), true);
}  // namespace

CampaignState* campaign_make() {
  // Allocated once for the whole run and never resized.
  auto* s = new CampaignState;
  s->reset();
  return s;
}

// ---- base queries ---------------------------------------------------------------------

bool base_counted(int base) {
  // The range tests come first because base_in_scenario indexes the table unchecked.
  return base >= 0 && base < campaign().base_count && base < BASE_MAX && base_in_scenario(base, -1);
}


int bs_pilot_count(int base, int group, int cls) {
  const BS_DATA& b = bs_data_get(base);
  // Read through the packed record, never through a plain pointer: base
  // records lie at odd addresses.
  auto crew = [&](int k) { return group == 1 ? b.bomber_crew[k] : b.fighter_crew[k]; };
  if (cls == 4) return crew(0) + crew(1) + crew(2) + crew(3);
  if (cls < 0 || cls > 3) return 0;
  return crew(cls);
}

bool abomb_type_chk(int type) { return type == 49 || type == 50; }
