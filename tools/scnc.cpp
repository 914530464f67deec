// scnc [--rules full] [--base <folder>] <source folder> <program folder>:
// compiles a scenario written as text tables into the main file
// ("scenario/<file>") and its side files in the program folder; with a
// base folder, the tables the source lacks come from there and only the
// main file is written, with each side file (the bases, the aircraft types
// ...) whose tables the source has of its own. Nothing is written when the
// source has
// a fault; every fault is printed as "file:line:column (name): message".
#include <cstdio>
#include <cstring>
#include <string>

#include "scn_text.h"

int main(int argc, char** argv) {
  scntext::Options opt;
  int i = 1;
  for (; i + 1 < argc && argv[i][0] == '-' && argv[i][1] == '-'; i += 2) {
    if (std::strcmp(argv[i], "--rules") == 0) {
      if (std::strcmp(argv[i + 1], "full") != 0) {
        std::fprintf(stderr, "scnc: unknown rule set \"%s\" (only \"full\")\n", argv[i + 1]);
        return 2;
      }
      opt.full_rules = true;
    } else if (std::strcmp(argv[i], "--base") == 0) {
      opt.base_dir = argv[i + 1];
    } else {
      break;
    }
  }
  if (argc - i != 2) {
    std::fprintf(stderr, "usage: scnc [--rules full] [--base <folder>] <source folder> <program folder>\n");
    return 2;
  }
  scntext::Files files;
  std::vector<std::string> errors;
  // A scenario over another's tables writes its main file and the side
  // files it has tables of its own for: the others are the other
  // scenario's.
  const bool ok = scntext::compile(argv[i], opt, files, errors) &&
                  (opt.base_dir.empty() ? scntext::write_files(files, argv[i + 1], errors)
                                        : scntext::write_own_files(files, argv[i], opt, argv[i + 1], errors));
  if (!ok) {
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
