#include "events.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "campaign_state.h"
#include "helpers.h"
#include "kv_error.h"
#include "kv_file.h"
#include "kv_file_kept.h"
#include "officer.h"
#include "random.h"
#include "main_window.h"
#include "window_message.h"
#include "str_token.h"
#include "turn_screens.h"

namespace {

EventTables g_tables{};
EVENT_COUNT g_turn_count(TURN_EVENT_MAX);
EVENT_COUNT g_occupy_count(OCCUPY_EVENT_MAX);
EVENT_COUNT g_diplo_count(DIPLO_EVENT_MAX);

const char* const kTechName[7] = {"磁気魚雷", "VTﾋｭｰｽﾞ", "レーダー", "人造石油", "シュノーケル", "ソナー", "核"};

constexpr int kScenarioAny = 13;  // scenario fields from here on hold in every scenario
constexpr int kOilWorks = 38;     // base whose factory the synthetic-oil level drives

// ---- files -----------------------------------------------------------------------

// Reads the whole file into a buffer of the table's size first, so a short
// or unreadable file leaves the table as it was; a file unchanged since it
// was last read is not read again.
void table_read(const char* path, void* table, std::size_t size) { kv_read_whole_kept(path, table, size); }

void table_write(const char* path, const void* table, std::size_t size) {
  kvCFile f(path, kvCFile::kModeCreate);
  if (f.Write(table, static_cast<DWORD>(size)) != size) throw new kvCFileError(kvCFileError::kWrite, path);
  f.Close();
}

std::string file_of(const char* pattern) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, 0);
  return name;
}

// ---- converters --------------------------------------------------------------------

// Copies a field into a text slot of `size` bytes: at most size - 1 bytes,
// never half a double-byte character, the rest of the slot cleared.
void text_put(char* slot, std::size_t size, const char* text) {
  std::memset(slot, 0, size);
  std::size_t n = 0;
  const std::size_t len = std::strlen(text);
  while (n < len) {
    const auto c = static_cast<unsigned char>(text[n]);
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    const std::size_t step = lead && n + 1 < len ? 2 : 1;
    if (n + step > size - 1) break;
    n += step;
  }
  std::memcpy(slot, text, n);
}

// The lines of a text source: the bytes split at line ends (LF, CR LF or
// CR). A last line without a line end is a line too.
bool source_lines(const char* path, std::vector<std::string>* lines) {
  std::string bytes;
  try {
    kvCFile f(path, kvCFile::kModeRead);
    char chunk[4096];
    for (;;) {
      const DWORD got = f.Read(chunk, sizeof chunk);
      if (got == 0) break;
      bytes.append(chunk, got);
    }
  } catch (kvCError* e) {
    e->Report(nullptr, nullptr);
    delete e;
    return false;
  }
  lines->clear();
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\n' || c == '\r') {
      lines->push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines->push_back(line);
  return true;
}

constexpr int kSourceLinesMax = 256;

// Splits one data line into its fields (the tokenizer keeps double-byte
// characters whole). The field receiver is as large as the line, so no
// field comes out in pieces.
std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> out;
  const int size = static_cast<int>(line.size()) + 2;
  ClsStrToken source(size, line.c_str());
  ClsStrToken field(size, nullptr);
  if (!source.GetFirst(field, nullptr)) return out;
  out.emplace_back(field.GetText());
  while (source.GetNext(field, nullptr)) out.emplace_back(field.GetText());
  return out;
}

int field_int(const std::vector<std::string>& f, std::size_t i) {
  return i < f.size() ? std::atoi(f[i].c_str()) : 0;
}
const char* field_str(const std::vector<std::string>& f, std::size_t i) {
  return i < f.size() ? f[i].c_str() : "";
}

// The shape of a source's data lines: how many fields, which of them is the
// text, and the range of every number.
struct FieldRange {
  long lo;
  long hi;
};
struct SourceShape {
  std::vector<FieldRange> fields;  // {1, 0} marks the text field
  bool is_text(std::size_t i) const { return fields[i].lo > fields[i].hi; }
};

constexpr FieldRange kText{1, 0};
constexpr FieldRange kU16{0, 65535};
constexpr FieldRange kI16{-32768, 32767};
constexpr FieldRange kU8{0, 255};

SourceShape event_shape(FieldRange last) {
  SourceShape s;
  s.fields = {kU16, kU16, kU16, kU16, kU16};
  for (int t = 0; t < 7; ++t) s.fields.push_back(kI16);
  s.fields.push_back(kText);
  s.fields.push_back(last);
  return s;
}
SourceShape date_shape() { return SourceShape{{kU16, kU8, kU8, kU8, kI16, kText}}; }

// Why a data line does not fit its shape, or empty when it does.
std::string line_fault(const std::vector<std::string>& f, const SourceShape& shape) {
  if (f.size() != shape.fields.size())
    return std::to_string(shape.fields.size()) + " fields expected, " + std::to_string(f.size()) + " found";
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (shape.is_text(i)) continue;
    const char* text = f[i].c_str();
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    if (end == text || (end && *end != 0) || errno != 0)
      return "field " + std::to_string(i + 1) + " is not a number";
    if (v < shape.fields[i].lo || v > shape.fields[i].hi)
      return "field " + std::to_string(i + 1) + " is out of range";
  }
  return std::string();
}

// The data lines of a source: the header and lines whose first field is
// empty take no record. A line that does not fit the shape stops the
// conversion; *error names the line (counted from 1) and the fault.
bool source_records(const std::vector<std::string>& lines, const SourceShape& shape,
                    std::vector<std::vector<std::string>>* records, std::string* error) {
  records->clear();
  const std::size_t n = std::min<std::size_t>(lines.size(), kSourceLinesMax);
  for (std::size_t i = 1; i < n; ++i) {
    std::vector<std::string> f = fields_of(lines[i]);
    if (f.empty() || f[0].empty()) continue;
    const std::string fault = line_fault(f, shape);
    if (!fault.empty()) {
      *error = "line " + std::to_string(i + 1) + ": " + fault;
      return false;
    }
    records->push_back(std::move(f));
  }
  return true;
}

template <class Rec>
void event_fields(Rec& r, const std::vector<std::string>& f) {
  r.scenario = static_cast<u16>(field_int(f, 0));
  r.first_turn = static_cast<u16>(field_int(f, 1));
  r.last_turn = static_cast<u16>(field_int(f, 2));
  r.probability = static_cast<u16>(field_int(f, 3));
  r.limit = static_cast<u16>(field_int(f, 4));
  for (std::size_t t = 0; t < 7; ++t) r.tech[t] = static_cast<i16>(field_int(f, 5 + t));
  text_put(r.text, sizeof r.text, field_str(f, 12));
}

// Fills a table from the records of a source. Record r takes the r-th data
// line; every record past the last one written is cleared (so nothing of a
// longer earlier source is left to fire), and the end marker (when the
// kind has one) goes into the record after the last, unless the table is
// full.
template <class Rec, class Fill, class Mark>
void table_convert(Rec* table, int max, const std::vector<std::vector<std::string>>& records, Fill fill,
                   Mark mark) {
  const int n = std::min<int>(static_cast<int>(records.size()), max);
  for (int r = 0; r < n; ++r) fill(table[r], records[static_cast<std::size_t>(r)]);
  for (int r = n; r < max; ++r) table[r] = Rec{};
  if (n < max) mark(table[n]);
}

template <class Rec, class Fill, class Mark>
bool convert(const char* source, const SourceShape& shape, const char* pattern, Rec* table, int max, Fill fill,
             Mark mark) {
  std::vector<std::string> lines;
  if (!source_lines(source, &lines)) return false;
  std::vector<std::vector<std::string>> records;
  std::string error;
  if (!source_records(lines, shape, &records, &error)) {
    const std::string text = std::string(source) + ": " + error;
    MessageBoxA(GetActiveWindow(), text.c_str(), "ERROR", MB_OK | MB_ICONWARNING);
    return false;
  }
  std::unique_ptr<Rec[]> staged(new Rec[static_cast<std::size_t>(max)]);
  std::copy(table, table + max, staged.get());
  table_convert(staged.get(), max, records, fill, mark);
  const std::string file = file_of(pattern);
  try {
    table_write(file.c_str(), staged.get(), sizeof(Rec) * static_cast<std::size_t>(max));
  } catch (kvCError* e) {
    e->Report(nullptr, nullptr);
    delete e;
    return false;
  }
  std::copy(staged.get(), staged.get() + max, table);
  return true;
}

constexpr const char* kTurnFile = "battle/event/turnEvent%02d.dat";
constexpr const char* kOccupyFile = "battle/event/occupyEvent%02d.dat";
constexpr const char* kDateFile = "battle/event/dateEvent%02d.dat";
constexpr const char* kDiploFile = "battle/event/diploEvent%02d.dat";

// ---- rules -------------------------------------------------------------------------

bool scenario_matches(int scenario) { return scenario >= kScenarioAny || scenario == scn_no_get(); }

template <class Rec>
bool in_window(const Rec& ev) {
  if (!scenario_matches(ev.scenario)) return false;
  const int turn = campaign().date.turn;
  return turn >= ev.first_turn && turn <= ev.last_turn;
}

template <class Rec>
bool check(const Rec& ev) {
  return in_window(ev) && ev.probability >= rand_range(0, 100);
}

bool under_limit(int limit, int count) { return limit == 0 || count < limit; }

bool held_by_allies(int base) { return base >= 0 && base < BASE_MAX && bs_data_get(base).nation != 0; }

void message(const std::string& text) { WindowMessage(text.c_str(), 0, 0, nullptr, nullptr); }

// An event's page (turn_screens.h); without the screen its changes are
// applied all the same.
void event_page(const EVENT_DATA& ev) {
  if (turn_screens().event_page != nullptr)
    turn_screens().event_page(ev);
  else
    event_apply_changes(ev);
}

}  // namespace

EventTables& event_tables() { return g_tables; }

EVENT_COUNT::EVENT_COUNT(int n) : counts_(static_cast<std::size_t>(std::max(n, 0)), 0) {}

int EVENT_COUNT::Count(int k) const {
  if (k < 0 || k >= Size()) return 0;
  return counts_[static_cast<std::size_t>(k)];
}

void EVENT_COUNT::Add(int k, int d) {
  if (k < 0 || k >= Size()) return;
  i16& c = counts_[static_cast<std::size_t>(k)];
  c = static_cast<i16>(std::clamp(c + d, -32768, 32767));
}

void EVENT_COUNT::Set(int k, int v) {
  if (k < 0 || k >= Size()) return;
  counts_[static_cast<std::size_t>(k)] = static_cast<i16>(std::clamp(v, -32768, 32767));
}

void EVENT_COUNT::Clear() { std::fill(counts_.begin(), counts_.end(), i16{0}); }

bool EVENT_COUNT::Read(kvCFile& file) {
  std::vector<i16> staged(counts_.size());
  const DWORD bytes = static_cast<DWORD>(staged.size() * sizeof(i16));
  try {
    if (file.Read(staged.data(), bytes) != bytes) return false;
  } catch (kvCError* e) {
    delete e;
    return false;
  }
  counts_ = std::move(staged);
  return true;
}

bool EVENT_COUNT::Write(kvCFile& file) const {
  const DWORD bytes = static_cast<DWORD>(counts_.size() * sizeof(i16));
  try {
    return file.Write(counts_.data(), bytes) == bytes;
  } catch (kvCError* e) {
    delete e;
    return false;
  }
}

EVENT_COUNT& turn_event_count() { return g_turn_count; }
EVENT_COUNT& occupy_event_count() { return g_occupy_count; }
EVENT_COUNT& diplo_event_count() { return g_diplo_count; }

void turn_event_load() { table_read(file_of(kTurnFile).c_str(), g_tables.turn, sizeof g_tables.turn); }
void occupy_event_load() { table_read(file_of(kOccupyFile).c_str(), g_tables.occupy, sizeof g_tables.occupy); }
void date_event_load() { table_read(file_of(kDateFile).c_str(), g_tables.date, sizeof g_tables.date); }
void diplo_event_load() { table_read(file_of(kDiploFile).c_str(), g_tables.diplo, sizeof g_tables.diplo); }
void turn_event_save() { table_write(file_of(kTurnFile).c_str(), g_tables.turn, sizeof g_tables.turn); }
void occupy_event_save() { table_write(file_of(kOccupyFile).c_str(), g_tables.occupy, sizeof g_tables.occupy); }
void date_event_save() { table_write(file_of(kDateFile).c_str(), g_tables.date, sizeof g_tables.date); }
void diplo_event_save() { table_write(file_of(kDiploFile).c_str(), g_tables.diplo, sizeof g_tables.diplo); }

void event_files_load() {
  // All four into copies first: a bad file leaves every table as it was.
  std::unique_ptr<EventTables> saved(new EventTables(g_tables));
  try {
    turn_event_load();
    occupy_event_load();
    date_event_load();
    diplo_event_load();
  } catch (...) {
    g_tables = *saved;
    throw;
  }
}

bool turn_event_conv() {
  return convert("battle/event/TurnEvent.txt", event_shape(kU16), kTurnFile, g_tables.turn, TURN_EVENT_MAX,
                 [](EVENT_DATA& r, const std::vector<std::string>& f) {
                   event_fields(r, f);
                   r.extra = static_cast<u16>(field_int(f, 13));
                 },
                 [](EVENT_DATA& r) { r.scenario = EVENT_TABLE_END; });
}

bool occupy_event_conv() {
  return convert("battle/event/OccupyEvent.txt", event_shape(kU16), kOccupyFile, g_tables.occupy, OCCUPY_EVENT_MAX,
                 [](EVENT_DATA& r, const std::vector<std::string>& f) {
                   event_fields(r, f);
                   r.extra = static_cast<u16>(field_int(f, 13));
                 },
                 [](EVENT_DATA&) {});  // walked in full: no end marker
}

bool diplo_event_conv() {
  return convert("battle/event/DiploEvent.txt", event_shape(FieldRange{0, 6}), kDiploFile, g_tables.diplo, DIPLO_EVENT_MAX,
                 [](DIPLO_EVENT& r, const std::vector<std::string>& f) {
                   event_fields(r, f);
                   r.asked = static_cast<u8>(field_int(f, 13));
                 },
                 [](DIPLO_EVENT& r) { r.scenario = EVENT_TABLE_END; });
}

bool date_event_conv() {
  return convert("battle/event/dateEvent.txt", date_shape(), kDateFile, g_tables.date, DATE_EVENT_MAX,
                 [](DATE_EVENT& r, const std::vector<std::string>& f) {
                   r.scenario = static_cast<u16>(field_int(f, 0));
                   r.year = static_cast<u8>(field_int(f, 1));
                   r.month = static_cast<u8>(field_int(f, 2));
                   r.day = static_cast<u8>(field_int(f, 3));
                   r.zero = 0;  // field 4 is read and dropped
                   // The text may fill all 600 bytes: the byte after the
                   // field terminates it. A longer one keeps the old text.
                   const char* text = field_str(f, 5);
                   const std::size_t len = std::strlen(text);
                   if (len > sizeof r.text) {
                     message("Date Event Comment Length Error!");
                     return;
                   }
                   std::memset(r.text, 0, sizeof r.text);
                   std::memcpy(r.text, text, len);
                   r.end = 0;
                 },
                 [](DATE_EVENT& r) { r.year = DATE_TABLE_END; });
}

void event_count_clear() {
  g_turn_count.Clear();
  g_occupy_count.Clear();
  g_diplo_count.Clear();
}

bool event_count_read(kvCFile& file) {
  return g_turn_count.Read(file) && g_occupy_count.Read(file) && g_diplo_count.Read(file);
}

bool event_count_write(kvCFile& file) {
  return g_turn_count.Write(file) && g_occupy_count.Write(file) && g_diplo_count.Write(file);
}

bool event_check(const EVENT_DATA& ev) { return check(ev); }
bool event_check(const DIPLO_EVENT& ev) { return check(ev); }
bool event_window_open(const EVENT_DATA& ev) { return in_window(ev); }

void oil_works_add(int change) {
  if (campaign().date.scn_kind == 2) return;
  BS_DATA& b = bs_data_get(kOilWorks);
  const int cap = std::clamp(b.factory_cap + change, 0, 999);
  b.factory_cap = static_cast<i16>(cap);
  if (b.factory_cap_max < cap) b.factory_cap_max = static_cast<i16>(cap);
}

void event_apply_changes(const EVENT_DATA& ev) {
  CampaignState& c = campaign();
  for (int i = 0; i < 7; ++i) {
    const int change = ev.tech[i];
    const int old = c.tech.level[0][i];
    const int now = std::clamp(old + change, 0, 999);
    c.tech.level[0][i] = static_cast<i16>(now);
    if (i == 3) oil_works_add(change);
    if (change != 0 && now == old) {
      char text[128];
      std::snprintf(text, sizeof text, "我が国の%s技術は上昇しませんでした。", kTechName[i]);
      message(text);
    }
  }
}

void turn_event_think() {
  const EVENT_DATA* t = g_tables.turn;
  if (t[0].scenario == EVENT_TABLE_END) return;
  const int turn = campaign().date.turn;
  std::vector<int> eligible;
  for (int k = 0; k < TURN_EVENT_MAX && t[k].scenario != EVENT_TABLE_END; ++k) {
    if (!check(t[k])) continue;
    // A period of 0 would divide by nothing: such an event has no period.
    const int period = t[k].extra;
    if (period != 0 && turn % period != 0) continue;
    if (!under_limit(t[k].limit, g_turn_count.Count(k))) continue;
    if (k == 8 && (g_turn_count.Count(6) == 0 || g_turn_count.Count(7) == 0)) continue;
    eligible.push_back(k);
  }
  if (eligible.empty()) return;
  const int k = eligible[static_cast<std::size_t>(kv::rand()) % eligible.size()];
  event_page(t[k]);
  g_turn_count.Add(k, 1);
}

void occupy_event_think() {
  const int turn = campaign().date.turn;
  for (int k = 0; k < OCCUPY_EVENT_MAX; ++k) {
    const EVENT_DATA& ev = g_tables.occupy[k];
    if (!check(ev) || turn != ev.first_turn || !held_by_allies(ev.extra)) continue;
    char text[256];
    std::snprintf(text, sizeof text, "大本営からの作戦要請です。\n%dターンまでに%sを占領してください。",
                  static_cast<int>(ev.last_turn), base_name(ev.extra).c_str());
    message(text);
    g_occupy_count.Add(k, 1);
  }
}

void occupy_event_fail_chk() {
  const int turn = campaign().date.turn;
  for (int k = 0; k < OCCUPY_EVENT_MAX; ++k) {
    const EVENT_DATA& ev = g_tables.occupy[k];
    if (ev.scenario != scn_no_get() || ev.last_turn == 0) continue;
    if (turn != ev.last_turn + 1 || !held_by_allies(ev.extra)) continue;
    char text[256];
    std::snprintf(text, sizeof text, "作戦失敗！%sを占領できませんでした。", base_name(ev.extra).c_str());
    message(text);
  }
}

void occupy_event_capture(int base) {
  if (base < 0 || base >= BASE_MAX || bs_data_get(base).nation != 0) return;
  for (int k = 0; k < OCCUPY_EVENT_MAX; ++k) {
    const EVENT_DATA& ev = g_tables.occupy[k];
    if (!check(ev)) continue;
    if (ev.limit != 0 && g_occupy_count.Count(k) > ev.limit) continue;
    if (ev.extra != base) continue;
    event_page(ev);
    return;
  }
}

void date_event_think() {
  CampaignState& c = campaign();
  for (int k = 0; k < DATE_EVENT_MAX && g_tables.date[k].year != DATE_TABLE_END; ++k) {
    const DATE_EVENT& ev = g_tables.date[k];
    if (!scenario_matches(ev.scenario)) continue;
    if (ev.year != c.date.year || ev.month != c.date.month || ev.day != c.date.day) continue;
    // The news page holds 300 bytes and its terminator: a longer text is cut
    // there (never inside a double-byte character) rather than running into
    // the page after it.
    char* page = c.news.page[1];
    const std::string text = field_text(ev.text);
    text_put(page, sizeof c.news.page[1], text.c_str());
    message(text);
  }
}
