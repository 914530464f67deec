// The program's entry. The campaign and its screens are assembled piece by
// piece; until the start-up sequence stands, the program says so and ends.

#include <cstdio>

int main() {
  std::puts("morvel4: the game is not yet assembled; nothing to show yet.");
  return 0;
}
