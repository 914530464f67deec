// Stand-ins for the decisions that need the air formations' automatic
// forming of the strike planning: no interceptors are sent.
#include "decisions.h"

int intersept_think(int source_kind, int source, int attacking) {
  return source_kind == 1 ? intersept_think_fleet(source, attacking) : intersept_think_base(source, attacking);
}
int intersept_think_fleet(int, int) { return -1; }
int intersept_think_base(int, int) { return -1; }
