#include "scn_select.h"

#include <cstdio>
#include <cstring>

std::vector<SCN_LIST_ENTRY> scn_list_make() {
  std::vector<SCN_LIST_ENTRY> rows(SCN_LIST_ROWS);
  for (int i = 0; i < SCN_LIST_ROWS; ++i) {
    SCN_LIST_ENTRY& row = rows[static_cast<std::size_t>(i)];
    std::snprintf(row.file, sizeof row.file, "SC_%02d.DAT", i);
    // A head read only in part shows nothing of it: a title without its
    // calendar is no scenario the player could start.
    if (!scn_header_read(row, row.file)) {
      SCN_LIST_ENTRY empty{};
      std::memcpy(empty.file, row.file, sizeof empty.file);
      row = empty;
    }
  }
  return rows;
}
