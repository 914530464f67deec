// scnc [--rules full] <source folder> <program folder>: compiles a scenario
// written as text tables into the main file ("scenario/<file>") and its
// side files in the program folder. Nothing is written when the source has
// a fault; every fault is printed as "file:line:column (name): message".
#include <cstdio>
#include <cstring>
#include <string>

#include "scn_text.h"

int main(int argc, char** argv) {
  scntext::Options opt;
  int i = 1;
  if (argc > 2 && std::strcmp(argv[1], "--rules") == 0) {
    if (std::strcmp(argv[2], "full") != 0) {
      std::fprintf(stderr, "scnc: unknown rule set \"%s\" (only \"full\")\n", argv[2]);
      return 2;
    }
    opt.full_rules = true;
    i = 3;
  }
  if (argc - i != 2) {
    std::fprintf(stderr, "usage: scnc [--rules full] <source folder> <program folder>\n");
    return 2;
  }
  scntext::Files files;
  std::vector<std::string> errors;
  if (!scntext::compile(argv[i], opt, files, errors) || !scntext::write_files(files, argv[i + 1], errors)) {
    for (const auto& e : errors)
      if (e.rfind("rule ", 0) == 0)
        std::fprintf(stderr, "%s\n", e.c_str());
      else
        std::fprintf(stderr, "%s/%s\n", argv[i], e.c_str());
    std::fprintf(stderr, "scnc: %zu error(s), nothing written\n", errors.size());
    return 1;
  }
  return 0;
}
