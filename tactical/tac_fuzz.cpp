/*
 * Feeds one buffer of bytes to a chosen tactical reader and returns 1 when it is accepted, 0 when
 * not. An accepted map is also copied into the live blocks and built, and a briefing script is
 * parsed and paged to its end.
 */
#include "tac_fuzz.h"

#include <cstring>
#include <vector>

#include "tac_data.h"
#include "tac_files.h"
#include "tac_intro.h"
#include "tac_session.h"

int tac_fuzz_one(int which, const std::uint8_t* data, std::size_t size) {
  TacFileError err;
  switch (which) {
    case 0:
      if (!tac_map_check(data, size, "fuzz.ddm", &err)) return 0;
      // Without allocated blocks the typed views are null, so the copy is skipped and the check
      // alone decides.
      if (tac_data_ready()) {
        std::memcpy(tac_header(), data + offsetof(TAC_MAP_FILE, header), sizeof(TAC_HEADER));
        std::memcpy(tac_cells(), data + offsetof(TAC_MAP_FILE, cell), sizeof(TAC_CELL) * TAC_CELLS);
        std::memcpy(tac_install(), data + offsetof(TAC_MAP_FILE, install), sizeof(TAC_INSTALL) * TAC_INSTALL_MAX);
        std::memcpy(tac_units(), data + offsetof(TAC_MAP_FILE, unit), sizeof(TAC_UNIT) * TAC_UNIT_MAX);
        tac_session().map.build();
      }
      return 1;
    case 1: return tac_suspend_check(data, size, "fuzz.dat", &err) ? 1 : 0;
    case 2:
    case 3:
    // Selectors 2 to 4 become blocks 6 to 8.
    case 4: return tac_templates_check(data, size, which + 4, "fuzz.dat", &err) ? 1 : 0;
    case 5: return tac_oneship_check(data, size, "fuzz.dat", &err) ? 1 : 0;
    case 6: {
      // A briefing script: every page in turn, as the clicks would turn them.
      const std::vector<std::string> lines =
          tac_intro_parse(std::string(reinterpret_cast<const char*>(data), size));
      std::size_t at = 0;
      // A page that moves on uses at least one line, so one pass more than there are lines is
      // enough.
      for (std::size_t pages = 0; pages <= lines.size(); ++pages) {
        const TacIntroPage p = tac_intro_page(lines, at);
        for (const auto& l : p.lines)
          if (l.text.size() > TAC_INTRO_LINE_MAX) return 0;
        if (p.ended || p.next >= lines.size()) return 1;
        at = p.next;
      }
      return 0;  // a page that did not move on
    }
    default: return 0;
  }
}
