// scndump <program folder> <scenario file name> <source folder>: writes the
// text tables of "scenario/<name>" and its side files, the source form scnc
// compiles back into the same bytes.
#include <cstdio>
#include <string>

#include "scn_text.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: scndump <program folder> <scenario file name> <source folder>\n");
    return 2;
  }
  scntext::Files files;
  std::vector<std::string> errors;
  if (!scntext::read_files(argv[1], argv[2], files, errors) || !scntext::dump(files, argv[3], errors)) {
    for (const auto& e : errors) std::fprintf(stderr, "scndump: %s\n", e.c_str());
    return 1;
  }
  return 0;
}
