// Land transport: Japanese bases linked by roads exchange units, goods and
// aircrews.
//
// The player's one-shot orders (the 177 TRANS_ROUTE records of the campaign)
// and the five standing routes of each base are carried out at every turn
// end: an order whose road is open loads at its source and becomes a
// transport under way; a transport moves one base per turn along a shortest
// road through Japanese-held bases and unloads at its destination. The
// transports under way are one program-wide list of TRANS_ROUTE records
// (+1 = 0, +4 = the base where the transport is now), saved with the game.
#pragma once

#include <cstdint>

#include "hlist.h"
#include "platform/win32.h"
#include "records.h"

// A view of the one list of transports under way. Every object is a
// short-lived view over the program-wide head; destroying it leaves the
// list. Records are known by id (ascending, the first free id on insertion)
// or by position.
class ClsGroundTransList : public ClsHList {
 public:
  ClsGroundTransList();
  ~ClsGroundTransList() override;

  // 80 zero bytes, source and destination 255.
  static void InitData(TRANS_ROUTE* record);
  // Appends an initialised record from `source`; its id, -1 when memory ran out.
  int AddNew(int source);
  // 1 when found and deleted.
  int DeleteData(int id);
  int DeleteAt(int position);
  // GetId (position): the id at a position, -1 past the end (ClsHList).
  // Copies out / overwrites; 1 when found.
  int GetData(int id, TRANS_ROUTE* out) const;
  int GetDataAt(int position, TRANS_ROUTE* out) const;
  int SetData(int id, const TRANS_ROUTE* record);
  int SetDataAt(int position, const TRANS_ROUTE* record);
  // Clear (): deletes every transport (ClsHList).
  // The save block: i32 n (0-9,999), then n records in list order. Both
  // return the count, or -1 for a null handle, a short read or write, or a
  // count outside 0-9,999 ("陸上輸送データ数異常！！" box). Loading empties
  // the list first and adds the records only once all were read, with new
  // ids.
  int LoadData(HANDLE file);
  int SaveData(HANDLE file);

  // Number of transports under way.
  int Count() const;

 protected:
  void HeadChanged(HLIST_NODE* head) override;
};

// The standing routes of one base: five slots, those in use (+1 = 1) kept
// at the front.
class ClsGroundTransProgram {
 public:
  // The five slots from `slots` on (the base's routes in the campaign table).
  void Attach(TRANS_ROUTE* slots) { slots_ = slots; }
  // The first slot not in use; -1 when all are, or when nothing is attached.
  int GetFreeRoute() const;
  // 1 and a copy when the slot is in use, else 0.
  int GetRouteData(int slot, TRANS_ROUTE* out) const;
  // Copies the record into the slot and returns the slot; 0 for a bad slot.
  int SetRouteData(int slot, const TRANS_ROUTE* record);
  // Removes the slot's route: the slots after it move down one place and
  // slot 4 is initialised.
  void ClearRouteData(int slot);

 private:
  TRANS_ROUTE* slots_ = nullptr;
};

// The five standing-route slots of a base.
TRANS_ROUTE* land_route_slots(int base);

// Empties the list of transports under way (new game, load, interruption).
void land_trans_clear();

// A road path for the transport screens: count bases from source to
// destination, both included, in a new[] array the caller deletes[].
struct ROAD_PATH {
  std::int32_t count;
  int* bases;
};

// The turn end: one-shot orders, standing routes, then every transport under
// way moves on, arrives, or ends where its road was cut.
void ground_trans_exec();
// Loads a list record at the base: units and goods (and crews with the
// aircrew option) up to what the base holds. Without the option the record
// carries no crews. 1 when the record carries anything.
int ground_trans_load(int id, int base);
// Unloads a list record into the base within the caps.
void ground_trans_unload(int id, int base);
// 1 when a road through Japanese-held bases leads from one base to the other.
int road_reach_chk(int from, int to);
// Moves the transport's present base (+4) one base along the shortest road
// to its destination: 1, or 0 when no road leads there. Among roads of equal
// length, walking back from the destination, the first road link with a
// smaller distance is taken at every base.
int ground_trans_next(TRANS_ROUTE* record);
// 1 and a new path when reachable; 0 when unreachable or out of memory.
int road_path_get(int from, int to, ROAD_PATH* out);
// 1 when any unit, goods or crew amount of the record is not 0.
int trans_has_cargo(const TRANS_ROUTE* record);
