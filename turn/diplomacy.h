// Diplomacy: the news of the war in Europe page by page, the danger of a
// Soviet entry, the war flags of whom Japan has attacked, and the German
// technology missions.
#pragma once

#include "platform/win32.h"

struct DIPLO_EVENT;

// War flags of the news block.
constexpr int WAR_USSR = 1;    // the Soviet Union is at war with Japan
constexpr int WAR_ALLIES = 2;  // the other Allied powers are at war with Japan

// Turn start, always: the European news page of the turn, the Soviet entry
// test and the Soviet-border page, with their reports.
void diplo_renewal();
// Japan attacks a base: the war flag of its holder's camp is set.
void ussr_dec_chk(int base);
// Turn start unless just loaded: a diplomacy event, at most one in four turns.
void diplo_event_think();
// The question of the current event and its consequences.
void diplo_event_ask();
// The closing message of an event: answer 1 names the technology and its rise.
void diplo_event_result(int answer);

// The memory of the last Soviet step, set by the scenario and game loaders.
void diplo_last_set(int last_probability, int last_war_flags);
int diplo_last_probability();
int diplo_last_war_flags();

// The state of the diplomacy events (not saved but the counters).
int diplo_current_event();
void diplo_gain_set(int gain);
void diplo_tech_set(int tech);
int diplo_gain();
int diplo_tech();
int diplo_cooldown();
// The record of event k; -1 gives the first record of the table.
DIPLO_EVENT* diplo_event_get(int k);
// Program start: every value 0.
void diplo_state_reset();

// The news report screen: page 1 the European war, 2 the Allied
// intelligence, anything else the Soviet border, shown as a message with
// its caption on the owner.
void diplo_report_show(HWND owner, int page);
