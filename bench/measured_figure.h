// The result of a measurement program for bench/ratios.py: with a results
// folder named on the command line, the program writes
// <folder>/<program>.json, {"measured": [{"name", "value", "unit",
// "bound"}]}, which ratios.py prints with the benchmarks' figures, the
// figure beside the bound written with it.
//
// A figure's bound has one place, bench/measured_bounds.json: the build
// gives each program its figure's name, bound and unit
// (`morvel_measured_bound` of tests/play/CMakeLists.txt), and ratios.py
// reads the same file for a figure that was not measured.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace measured {

// A figure's name, the bound it is held to and the unit of both.
struct Bound {
  const char* name;
  double limit;
  const char* unit;
};

#if defined(MEASURED_NAME) && defined(MEASURED_BOUND) && defined(MEASURED_UNIT)
// The bound of this program's figure, from bench/measured_bounds.json.
inline constexpr Bound kBound{MEASURED_NAME, MEASURED_BOUND, MEASURED_UNIT};
#endif

// `s` as a JSON string, quoted: the quote, the backslash and the control
// characters escaped; other bytes (UTF-8 included) as they are.
inline std::string json_quoted(std::string_view s) {
  std::string out = "\"";
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// Writes the figure with its bound into <folder>/<program>.json; false (and
// a line on standard error) when the file cannot be written.
inline bool write_figure(const std::string& folder, const char* program, const Bound& bound, double value) {
  const std::string path = folder + "/" + program + ".json";
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) {
    std::fprintf(stderr, "%s: cannot write %s\n", program, path.c_str());
    return false;
  }
  std::fprintf(f, "{\"measured\": [{\"name\": %s, \"value\": %.3f, \"unit\": %s, \"bound\": %.17g}]}\n",
               json_quoted(bound.name).c_str(), value, json_quoted(bound.unit).c_str(), bound.limit);
  const bool ok = std::fclose(f) == 0;
  if (!ok) std::fprintf(stderr, "%s: cannot write %s\n", program, path.c_str());
  return ok;
}

}  // namespace measured
