/*
 * Holds one shared hook set; setting it replaces every hook together.
 */
#include "record_hooks.h"

namespace {
RecordHooks g_hooks;
}  // namespace

void record_hooks_set(const RecordHooks& hooks) { g_hooks = hooks; }
const RecordHooks& record_hooks() { return g_hooks; }
