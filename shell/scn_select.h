// The scenario list of a new campaign: one row per scenario file
// "SC_00.DAT" to "SC_12.DAT" in "scenario/", with the title, the number of
// turns and the three description lines of its head. The row index is the
// scenario number.
#pragma once

#include <vector>

#include "scn_load.h"

constexpr int SCN_LIST_ROWS = 13;

// The thirteen rows, always all of them: a row whose file is missing (the
// file opener's box says so) or whose head cannot be read whole (its
// read-error box) keeps its file name but is otherwise empty.
std::vector<SCN_LIST_ENTRY> scn_list_make();
