// The result of a measurement program for bench/ratios.py: with a results
// folder named on the command line, the program writes
// <folder>/<program>.json, {"measured": [{"name", "value", "unit"}]}, which
// ratios.py prints beside the figure's bound with the benchmarks' figures.
#pragma once

#include <cstdio>
#include <string>

namespace measured {

// Writes the figure into <folder>/<program>.json; false (and a line on
// standard error) when the file cannot be written.
inline bool write_figure(const std::string& folder, const char* program, const char* name, double value,
                         const char* unit) {
  const std::string path = folder + "/" + program + ".json";
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) {
    std::fprintf(stderr, "%s: cannot write %s\n", program, path.c_str());
    return false;
  }
  std::fprintf(f, "{\"measured\": [{\"name\": \"%s\", \"value\": %.3f, \"unit\": \"%s\"}]}\n", name, value, unit);
  const bool ok = std::fclose(f) == 0;
  if (!ok) std::fprintf(stderr, "%s: cannot write %s\n", program, path.c_str());
  return ok;
}

}  // namespace measured
