// The performance tables: the ship table (IDD_ICH07, "艦船性能表") of every
// ship and submarine class of a side, and the aircraft table (IDD_ICH08,
// "航空機性能表") of every aircraft type; side buttons switch between Japan
// and the Allies, a row opens the data sheet, the side shown last is
// remembered for the next opening.
#pragma once

#include "platform/win32.h"

void WindowICH07(HWND owner);
void WindowICH08(HWND owner);
// The side each table opens on (tests set and read it).
int& ich07_side();
int& ich08_side();

// What the two tables differ in; the rest is one dialog (perf_table.cpp).
struct PERF_TABLE {
  int template_id;
  const char* proc_name;   // "DlgICH07"
  const char* caption;
  const char* picture;
  int right;               // rows react up to this x
  int (*build)(int side);  // fills the table's list, returns the count
  void (*draw_row)(HDC dc, int index, int y);
  void (*open)(HWND owner, int side, int index);
  bool palette;            // answers the palette messages
};
// Runs the table on `side` and returns the side it ended on.
int perf_table_run(const PERF_TABLE& table, HWND owner, int side);
