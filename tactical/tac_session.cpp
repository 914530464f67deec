/*
 * Keeps the one battle session and the program record as statics built on first use, and converts
 * between a unit's map pixels and its cell through the main view, whose geometry must therefore be
 * set before units are placed or looked up.
 */
#include "tac_session.h"

#include <cstdarg>
#include <cstdio>

#include "tac_data.h"

namespace {
TacEvents g_quiet;
}

TacProgram& tac_program() {
  static TacProgram p;
  return p;
}

TacSession& tac_session() {
  static TacSession s;
  return s;
}

TacEvents& TacSession::ev() { return events ? *events : g_quiet; }

void TacSession::reset() {
  tac_data_free();
  view = TacMapView{};
  mini = TacMiniMap{};
  ctl.reset();
  launch = TAC_LAUNCH{};
  clock = TAC_CLOCK{};
  end_flags = 0;
  strength[0] = strength[1] = 0;
  force_ratio = 100;
  run_mode = 0;
  paused = false;
  events = nullptr;
}

void tac_note(const char* fmt, ...) {
  TacSession& s = tac_session();
  if (!s.events) return;
  // The two buffers nest: at most 255 characters of text, six of step number and two of separator
  // make 263, which fits in 300. Longer text is cut.
  char buf[256];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  char line[300];
  std::snprintf(line, sizeof line, "%d: %s", s.clock.step_count, buf);
  s.events->line(line);
}

std::uint16_t tac_unit_cell(const TAC_UNIT& u) {
  const TacMapView& v = tac_session().view;
  // 255/255 is no hex's corner: the unit is not placed.
  if (u.x == 255 && u.y == 255) return TAC_NO_CELL;
  return v.pixel_cell(u.x + v.hex_w() / 2, u.y + v.hex_h() / 2);
}

void tac_place_unit(TAC_UNIT& u, std::uint16_t cell) {
  TacSession& s = tac_session();
  const int x = tac_cx(cell), y = tac_cy(cell);
  if (u.kind() != TK_TORPEDO && s.map.occ(x, y)) s.map.set_occupant(x, y, u.self);
  int px, py;
  s.view.cell_to_pixel(x, y, &px, &py);
  u.x = static_cast<i16>(px);
  u.y = static_cast<i16>(py);
}
