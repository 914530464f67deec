/*
 * Keeps the news pages and war flags of the campaign up to date and runs the German technology
 * events. The turn-start step fills the European page from the news file, tests for Soviet entry,
 * rewrites the border page and shows a report when something has changed since the last call. The
 * event step draws one eligible event, asks the player and closes with a message. The event
 * functions pass the current event, the technology and its gain to each other through g_state, so
 * these must be set before the message is built.
 */
#include "diplomacy.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "diplo_tech_dialog.h"
#include "events.h"
#include "file_func.h"
#include "random.h"
#include "main_window.h"
#include "window_message.h"
#include "turn_screens.h"
#include "question.h"

namespace {

// The pages of the news block.
constexpr int kPageSoviet = 0;
constexpr int kPageEurope = 1;
constexpr int kPageIntelligence = 2;
constexpr int kPageBytes = 301;
constexpr int kLineBytes = 60;
constexpr int kNewsTurns = 700;

// Bases on the Soviet border: a garrison of fewer than 30 combat troops in
// any of them brings the Soviet Union into the war.
constexpr int kBorderBases[4] = {123, 77, 60, 89};
constexpr int kBorderTroops = 30;
constexpr int kSovietNation = 5;
// The Soviet entry probability starts to grow after this turn.
constexpr int kSovietTurn = 420;

// Indexed like the technology levels and the offers of an event; index 3 is the synthetic oil
// tested in diplo_grant_apply.
const char* const kTechName[7] = {"磁気魚雷", "VTﾋｭｰｽﾞ", "レーダー", "人造石油", "ｼｭﾉｰｹﾙ", "ソナー", "核"};

struct DiploState {
  int last_probability = 0;
  int last_war_flags = 0;
  int cooldown = 0;
  int current = 0;
  int gain = 0;
  int tech = 0;
};
DiploState g_state;

int scn_kind() { return campaign().date.scn_kind; }

// Full-width decimal digits of a value 0-999.
std::string full_width_number(int v) {
  // Each digit becomes a two-byte Shift-JIS character: 7 gives 0x82 0x56. The value must not be
  // negative, as a minus sign would be converted like a digit.
  const std::string digits = std::to_string(v);
  std::string out;
  for (char d : digits) {
    out += static_cast<char>(0x82);
    out += static_cast<char>(0x4F + (d - '0'));
  }
  return out;
}

// The lower bound of the report band a probability lies in.
int band_floor(int p) {
  // A report is due when the last probability lies below the floor of the new one: from 12 to 15
  // the floor 15 is crossed, from 15 to 16 it is not.
  if (p >= 30) return 30;
  if (p >= 15) return 15;
  if (p >= 10) return 10;
  if (p >= 5) return 5;
  return 0;
}

const char* border_line(int p) {
  if (p < 5) return "国境はおおむね平穏です。";
  if (p < 10) return "国境兵力に増加の動きあり。";
  if (p < 15) return "国境兵力は急速に増強されつつあり。警戒を要す。";
  if (p < 30) return "ソ連軍は明確な意思をもって国境兵力を増強しつつあり。十分な警戒を要す。";
  return "赤軍の国境兵力は我が関東軍と比肩しても遜色なきものなり。もはや満州国への進行作戦開始は時間の問題と思われる。";
}

// Puts a text at the start of a page with its terminator; the page's last
// byte always stays a terminator.
void page_put(char* page, const std::string& text) {
  const std::size_t n = std::min<std::size_t>(text.size(), kPageBytes - 1);
  std::memcpy(page, text.data(), n);
  page[n] = 0;
  page[kPageBytes - 1] = 0;
}

// The European news of this turn from the news file into its page; false
// (with the box) when the page cannot be read whole.
bool europe_page_read(int record) {
  NEWS_BLOCK& news = campaign().news;
  // One byte longer than the field, so the name is terminated even when it fills the field.
  char name[sizeof news.file + 1] = {};
  std::memcpy(name, news.file, sizeof news.file);
  // Read into a local buffer first, so a failed or short read leaves the old page untouched.
  char page[kPageBytes];
  bool ok = false;
  HANDLE f = file_open(name, "r");
  if (f != INVALID_HANDLE_VALUE) {
    DWORD got = 0;
    // Records have a fixed size: record 3 starts at byte 903.
    const LONG at = static_cast<LONG>(record) * kPageBytes;
    ok = SetFilePointer(f, at, nullptr, FILE_BEGIN) == static_cast<DWORD>(at) &&
         ReadFile(f, page, kPageBytes, &got, nullptr) && got == kPageBytes;
    CloseHandle(f);
  }
  if (!ok) {
    MessageBoxA(GetActiveWindow(), "diplo_renewal():FILE READ ERR", "ERROR", MB_ICONWARNING);
    return false;
  }
  std::memcpy(news.page[kPageEurope], page, kPageBytes);
  return true;
}

}  // namespace

void diplo_renewal() {
  CampaignState& c = campaign();
  NEWS_BLOCK& news = c.news;
  const int turn = c.date.turn;

  if (turn >= 0 && turn < kNewsTurns && scn_kind() != 2 && news.news[turn] != -1) {
    // A failed read ends the whole step: the Soviet test is skipped and the remembered values stay
    // as they were.
    if (!europe_page_read(news.news[turn])) return;
    diplo_report_show(game_main_window(), 1);
  }

  int p = 0;
  bool due = false;
  if (!(news.war_flags & WAR_USSR) && scn_kind() != 2) {
    // Turn 450 gives (450 - 420) / 3 = 10, and the draw of 0-99 lies below it in 10 of 100 cases.
    // From turn 720 on the value is 100 and entry is certain.
    if (turn > kSovietTurn) p = std::min((turn - kSovietTurn) / 3, 100);
    if (p > kv::rand() % 100) {
      news.war_flags = static_cast<u8>(news.war_flags | WAR_USSR);
      due = true;
    }
    // The flag set here leaves `due` alone; the comparison with the last flags below makes the
    // report due.
    for (int b : kBorderBases)
      if (bs_data_get(b).troops[0] < kBorderTroops) news.war_flags = static_cast<u8>(news.war_flags | WAR_USSR);
  }

  char* page = news.page[kPageSoviet];
  if (news.war_flags & WAR_USSR) {
    page_put(page, "ソ連大使よりの通達「親愛なる満州国人民の権益を保護するため、我が国は貴国領内に武力進駐を行います。」");
    // Also catches a flag set by ussr_dec_chk since the last call, and keeps the entry from being
    // reported again every turn.
    if (!(g_state.last_war_flags & WAR_USSR)) due = true;
  } else {
    // 150 full-width blanks first; the text then overwrites the start with
    // its own terminator and the blanks behind it stay.
    for (int i = 0; i < 150; ++i) {
      page[2 * i] = static_cast<char>(0x81);
      page[2 * i + 1] = static_cast<char>(0x40);
    }
    page[kPageBytes - 1] = 0;
    page_put(page, "参戦確率：" + full_width_number(p) + "％・・・" + border_line(p));
    if (p >= 5 && g_state.last_probability < band_floor(p)) due = true;
  }

  // Stored only after the comparisons above, which need the values of the previous call.
  g_state.last_probability = p;
  g_state.last_war_flags = news.war_flags;
  if (due && scn_kind() != 2) diplo_report_show(game_main_window(), 0);
}

// Flags are only added here, never cleared, and an index outside the base table is ignored.
void ussr_dec_chk(int base) {
  if (base < 0 || base >= BASE_MAX) return;
  NEWS_BLOCK& news = campaign().news;
  const bool soviet = bs_data_get(base).nation == kSovietNation;
  if (!(news.war_flags & WAR_USSR) && soviet) news.war_flags = static_cast<u8>(news.war_flags | WAR_USSR);
  if (!(news.war_flags & WAR_ALLIES) && !soviet) news.war_flags = static_cast<u8>(news.war_flags | WAR_ALLIES);
}

void diplo_event_think() {
  // With one call a turn, an event on turn 10 sets 3, turns 11 to 13 count it down, and turn 14
  // can bring the next.
  if (g_state.cooldown > 0) {
    --g_state.cooldown;
    return;
  }
  const DIPLO_EVENT* t = event_tables().diplo;
  if (t[0].scenario == EVENT_TABLE_END) return;
  std::vector<int> eligible;
  for (int k = 0; k < DIPLO_EVENT_MAX && t[k].scenario != EVENT_TABLE_END; ++k) {
    if (!event_check(t[k])) continue;
    // A limit of 0 means the event may recur without end.
    if (t[k].limit != 0 && diplo_event_count().Count(k) >= t[k].limit) continue;
    const int asked = t[k].asked < 7 ? t[k].asked : 0;
    // A technology at level 0 leaves the player nothing to grant, so its event is passed over.
    if (campaign().tech.level[0][asked] == 0) continue;
    eligible.push_back(k);
  }
  if (eligible.empty()) return;
  // Must be set before diplo_event_ask, which looks the event up by it. The counter and the pause
  // are charged even when the player declines.
  g_state.current = eligible[static_cast<std::size_t>(kv::rand()) % eligible.size()];
  diplo_event_ask();
  diplo_event_count().Add(g_state.current, 1);
  g_state.cooldown = 3;
}

void diplo_event_ask() {
  const DIPLO_EVENT* ev = diplo_event_get(g_state.current);
  char text[sizeof ev->text + 1] = {};
  std::memcpy(text, ev->text, sizeof ev->text);
  const HWND owner = GetActiveWindow();
  // Without an installed offer screen a yes counts as no grant.
  if (WindowUNION(owner, text, "外交イベント", 1) == kUnionYes)
    diplo_event_result(turn_screens().diplo_offer != nullptr ? turn_screens().diplo_offer(owner) : 0);
  else
    diplo_event_result(0);
}

void diplo_event_result(int answer) {
  char text[160];
  const char* name = kTechName[g_state.tech >= 0 && g_state.tech < 7 ? g_state.tech : 0];
  if (answer == 1) {
    if (g_state.gain != 0)
      std::snprintf(text, sizeof text, "我が国の%s技術が%dＰ上昇しました。", name, g_state.gain);
    else
      std::snprintf(text, sizeof text, "我が国の%s技術は上昇しませんでした。", name);
  } else {
    std::snprintf(text, sizeof text, "ドイツ技術団は、失望して帰国しました。");
  }
  WindowMessage(text, 0, 0, nullptr, nullptr);
}

void diplo_grant_apply(const DIPLO_EVENT& ev, int points) {
  CampaignState& c = campaign();
  const bool oil_works = scn_kind() != 2;
  for (int i = 0; i < 7; ++i) {
    if (ev.tech[i] <= 0) continue;
    int evens = 0;
    for (int d = 0; d < (points + 1) / 2; ++d)
      if (kv::rand() % 2 == 0) ++evens;
    // With 7 points and an offer of 5, four draws are made: 5 + 3 + 0 to 4 gives 8 to 12.
    const int gain = ev.tech[i] + points / 2 + evens;
    const int old = c.tech.level[0][i];
    const int now = std::clamp(old + gain, 0, 999);
    c.tech.level[0][i] = static_cast<i16>(now);
    if (i == 3) oil_works_add(gain);
    g_state.tech = i;
    // The rise after the cap, not the computed gain: from 995 with a gain of 10 the message
    // reports 4.
    g_state.gain = now - old;
  }
  if (ev.asked == 3 && oil_works) {
    BS_DATA& b = bs_data_get(38);
    // Held at 0: a capacity of 6 less 10 points becomes 0, not negative.
    b.factory_cap = static_cast<i16>(std::max(b.factory_cap - points, 0));
    b.factory_cap_max = static_cast<i16>(std::max(b.factory_cap_max - points, 0));
  }
}

void diplo_last_set(int last_probability, int last_war_flags) {
  g_state.last_probability = last_probability;
  g_state.last_war_flags = last_war_flags;
}
int diplo_last_probability() { return g_state.last_probability; }
int diplo_last_war_flags() { return g_state.last_war_flags; }

int diplo_current_event() { return g_state.current; }
void diplo_gain_set(int gain) { g_state.gain = gain; }
void diplo_tech_set(int tech) { g_state.tech = tech; }
int diplo_gain() { return g_state.gain; }
int diplo_tech() { return g_state.tech; }
int diplo_cooldown() { return g_state.cooldown; }

// Any index out of range yields the first record, so callers need no test of the index.
DIPLO_EVENT* diplo_event_get(int k) {
  DIPLO_EVENT* t = event_tables().diplo;
  if (k < 0 || k >= DIPLO_EVENT_MAX) return &t[0];
  return &t[k];
}

void diplo_state_reset() { g_state = DiploState{}; }

void diplo_report_show(HWND owner, int page) {
  const NEWS_BLOCK& news = campaign().news;
  const int which = page == 1 ? kPageEurope : page == 2 ? kPageIntelligence : kPageSoviet;
  const char* caption = page == 1 ? "欧州最新戦況" : page == 2 ? "連合軍最新情報" : "ソ連参戦確率";
  const char* p = news.page[which];
  std::string text;
  // Five lines of 60 bytes make up the 300 text bytes; a line starting with a terminator ends the
  // page.
  for (int line = 0; line < 5 && p[line * kLineBytes] != 0; ++line)
    text.append(p + line * kLineBytes, kLineBytes);
  // Whole lines were copied, so bytes left behind the terminator by an earlier, longer text are
  // cut off here.
  text = text.substr(0, strnlen(text.c_str(), text.size()));
  WindowMessage(text.c_str(), 1, 1, caption, owner);
}
