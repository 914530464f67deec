// Scenario events: turn events, occupation requests of the headquarters,
// date events and diplomacy events, each kind a fixed-size table read from
// "battle/event/" and compiled from a comma-separated text source; the fire
// counters of three kinds are saved with the game.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32.h"
#include "records.h"

class kvCFile;

#pragma pack(push, 1)

// A turn event or an occupation request.
struct EVENT_DATA {
  u16 scenario;     // 0-12 only in that scenario, 13 and more every one; 0xFFFF ends turn events
  u16 first_turn;
  u16 last_turn;    // occupation requests: the deadline
  u16 probability;  // percent
  u16 limit;        // times it may fire, 0 unlimited
  i16 tech[7];      // changes of the seven Japanese technology levels
  char text[256];
  u16 extra;        // turn events: period in turns; occupation requests: target base
};

struct DATE_EVENT {
  u16 scenario;
  u8 year;  // 255 ends the table
  u8 month;
  u8 day;
  u8 zero;
  char text[600];
  u8 end;
};

// A German technology mission: the technology values are the offered gains.
struct DIPLO_EVENT {
  u16 scenario;
  u16 first_turn;
  u16 last_turn;
  u16 probability;
  u16 limit;
  i16 tech[7];
  char text[256];
  u8 asked;  // the technology asked of Japan, 0-6
};

#pragma pack(pop)

static_assert(sizeof(EVENT_DATA) == 282);
static_assert(offsetof(EVENT_DATA, tech) == 10);
static_assert(offsetof(EVENT_DATA, text) == 24);
static_assert(offsetof(EVENT_DATA, extra) == 280);
static_assert(sizeof(DATE_EVENT) == 607);
static_assert(offsetof(DATE_EVENT, text) == 6);
static_assert(sizeof(DIPLO_EVENT) == 281);
static_assert(offsetof(DIPLO_EVENT, asked) == 280);

constexpr int TURN_EVENT_MAX = 500;
constexpr int OCCUPY_EVENT_MAX = 300;
constexpr int DATE_EVENT_MAX = 500;
constexpr int DIPLO_EVENT_MAX = 500;
constexpr u16 EVENT_TABLE_END = 0xFFFF;
constexpr u8 DATE_TABLE_END = 255;

// The four tables as the files hold them.
struct EventTables {
  EVENT_DATA turn[TURN_EVENT_MAX];
  EVENT_DATA occupy[OCCUPY_EVENT_MAX];
  DATE_EVENT date[DATE_EVENT_MAX];
  DIPLO_EVENT diplo[DIPLO_EVENT_MAX];
};
EventTables& event_tables();

// Fire counters of one kind of event, one 16-bit count per record.
class EVENT_COUNT {
 public:
  explicit EVENT_COUNT(int n);
  int Count(int k) const;
  void Add(int k, int d);
  void Set(int k, int v);
  void Clear();
  int Size() const { return static_cast<int>(counts_.size()); }
  // The counters (n x 2 bytes) at the file's current position; false on a
  // failed or short transfer (a failed read leaves the counters as they were).
  bool Read(kvCFile& file);
  bool Write(kvCFile& file) const;

 private:
  std::vector<i16> counts_;
};
EVENT_COUNT& turn_event_count();    // 500
EVENT_COUNT& occupy_event_count();  // 300
EVENT_COUNT& diplo_event_count();   // 500

// The event files, read and written whole. A missing or short file throws
// the file error (kvCFileError*), which the caller reports; the table is
// then as it was.
void turn_event_load();
void occupy_event_load();
void date_event_load();
void diplo_event_load();
void turn_event_save();
void occupy_event_save();
void date_event_save();
void diplo_event_save();
// All four, as a new game and a load do.
void event_files_load();

// Text source ("battle/event/TurnEvent.txt" ...) -> table -> file. The
// first line is a header; a line whose first field is empty takes no
// record; at most 256 lines. Returns false when the source cannot be read
// (the table and the file are then left alone).
bool turn_event_conv();
bool occupy_event_conv();
bool date_event_conv();
bool diplo_event_conv();

// Counters of the three kinds: cleared at a new game, read and written with
// the game (turn, occupation, diplomacy in this order).
void event_count_clear();
bool event_count_read(kvCFile& file);
bool event_count_write(kvCFile& file);

// Eligibility shared by turn events, occupation requests and diplomacy
// events: the scenario and the turn window, then the probability draw
// (made only when the first two pass): p succeeds with chance (p+1)/101.
bool event_check(const EVENT_DATA& ev);
bool event_check(const DIPLO_EVENT& ev);
// The first two of those tests alone, without the draw: the event belongs
// to this scenario and the turn lies in its window.
bool event_window_open(const EVENT_DATA& ev);

// Applies an event's technology changes to the Japanese levels (each held
// within 0-999; the synthetic-oil change also moves base 38's factory
// outside scenario kind 2) and says when a change could not move a level.
void event_apply_changes(const EVENT_DATA& ev);
// The synthetic-oil works: base 38's factory capability moves with a change
// of that technology, held within 0-999, its maximum raised to it when
// lower; nothing in scenario kind 2.
void oil_works_add(int change);

// Turn start: one eligible turn event at random, shown and applied.
void turn_event_think();
// Turn start: announcements of the requests whose first turn has come, and
// the failures of those whose deadline passed a turn ago.
void occupy_event_think();
void occupy_event_fail_chk();
// A base changed hands: when Japan took it, the first request naming it is
// rewarded.
void occupy_event_capture(int base);
// After an odd phase: the date events of today into the news and shown.
void date_event_think();
