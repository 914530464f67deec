/*
 * Turns a scenario's tab-separated tables into a list of pictures to draw, without drawing them.
 * The class and type tables are read first into maps from side and number to a shape; the
 * description tables are then walked row by row, each row's shape being looked up there. A set of
 * paths shared by the three description passes keeps one entry per picture, so the order of the
 * passes decides which row names it. The first unreadable file or bad number ends the run with its
 * message in error.
 */
#include "unit_pictures.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "text_conv.h"

namespace art {
namespace {

struct Table {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  // Runs parallel to rows: lines[r] is the source line of rows[r], which error messages need
  // because comments and blank lines are not stored.
  std::vector<int> lines;
  int column(const std::string& name) const {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == name) return static_cast<int>(i);
    return -1;
  }
};

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, '\t')) out.push_back(cell);
  // getline yields no cell after a final tab, so the empty last cell is added here: "5<tab>" gives
  // "5" and "", keeping the cell count in step with the header.
  if (!line.empty() && line.back() == '\t') out.emplace_back();
  return out;
}

// Expects an empty t: the first line kept becomes the header only while t.header is empty, so a
// reused table would take the next file's header as a data row.
bool read_table(const std::string& path, Table& t, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    // With CRLF line ends the return would stay in the last cell, and number() would refuse
    // "12\r".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (t.header.empty()) {
      t.header = split(line);
      continue;
    }
    t.rows.push_back(split(line));
    t.lines.push_back(n);
  }
  return true;
}

bool number(const std::string& s, int* v) {
  char* end = nullptr;
  const long x = std::strtol(s.c_str(), &end, 10);
  // An empty string leaves end at its terminator just as a full parse does, so it needs its own
  // test; "12a" stops at the "a" and is refused.
  if (s.empty() || *end) return false;
  *v = static_cast<int>(x);
  return true;
}

// The cell of a column as a number; false with the place on a bad cell.
bool cell_int(const Table& t, std::size_t row, const char* column, const std::string& file, int* v,
              std::string* error) {
  const int c = t.column(column);
  // The tests run in this order because a row may have fewer cells than the header, and the index
  // is only valid once both bounds hold.
  if (c < 0 || static_cast<std::size_t>(c) >= t.rows[row].size() || !number(t.rows[row][static_cast<std::size_t>(c)], v)) {
    *error = file + ":" + std::to_string(t.lines[row]) + ": no number in column " + column;
    return false;
  }
  return true;
}

// Unlike cell_int this reports nothing: a missing column, a short row or text that CP932 cannot
// hold all give an empty name.
std::string cell_text(const Table& t, std::size_t row, const char* column) {
  const int c = t.column(column);
  if (c < 0 || static_cast<std::size_t>(c) >= t.rows[row].size()) return {};
  std::string out;
  if (!tools::utf8_to_cp932(t.rows[row][static_cast<std::size_t>(c)], &out)) return {};
  return out;
}

// Category -> shape: carrier-deck and land fighters, bombers, the float
// planes, flying boats and transports.
int aircraft_shape(int category) {
  switch (category) {
    case 0: case 1: case 2: return kFighter;
    case 8: case 9: return kFloatplane;
    case 10: case 11: return kFlyingBoat;
    default: return kBomber;
  }
}

bool add_docs(const std::string& dir, const char* file, const char* folder, const char* key,
              const std::map<std::pair<int, int>, int>& shapes, int fallback, const char* picture_column,
              std::set<std::string>& seen, std::vector<UnitPicture>& out, std::string* error) {
  Table t;
  const std::string path = dir + "/" + file;
  if (!read_table(path, t, error)) return false;
  for (std::size_t r = 0; r < t.rows.size(); ++r) {
    int side = 0, index = 0, picture = 0;
    if (!cell_int(t, r, "side", path, &side, error) || !cell_int(t, r, key, path, &index, error) ||
        !cell_int(t, r, picture_column, path, &picture, error))
      return false;
    // Rows outside 0 to 999 are passed over without an error, which also keeps the file name at
    // three digits: picture 7 becomes "007.bmp".
    if (picture < 0 || picture > 999) continue;
    char name[40];
    std::snprintf(name, sizeof name, "%s/%03d.bmp", folder, picture);
    // The first row to use a picture settles its name and shape; later rows with the same path are
    // dropped, even when their side or class differs.
    if (!seen.insert(name).second) continue;
    UnitPicture u;
    u.path = name;
    u.name = cell_text(t, r, "name");
    const auto it = shapes.find({side, index});
    u.shape = it == shapes.end() ? fallback : it->second;
    out.push_back(u);
  }
  return true;
}

}  // namespace

bool read_unit_pictures(const std::string& dir, std::vector<UnitPicture>& out, std::string* error) {
  std::map<std::pair<int, int>, int> ship_shapes;
  {
    Table t;
    const std::string path = dir + "/ship_classes.tsv";
    if (!read_table(path, t, error)) return false;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      int side = 0, cls = 0, kind = 0;
      if (!cell_int(t, r, "side", path, &side, error) || !cell_int(t, r, "class", path, &cls, error) ||
          !cell_int(t, r, "kind", path, &kind, error))
        return false;
      // Kinds other than 0 and 2 count as warships. A repeated side and class overwrites the
      // earlier row.
      ship_shapes[{side, cls}] = kind == 0 ? kCarrier : kind == 2 ? kMerchant : kWarship;
    }
  }
  std::map<std::pair<int, int>, int> ac_shapes;
  {
    Table t;
    const std::string path = dir + "/aircraft_types.tsv";
    if (!read_table(path, t, error)) return false;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      int side = 0, type = 0, category = 0;
      if (!cell_int(t, r, "side", path, &side, error) || !cell_int(t, r, "type", path, &type, error) ||
          !cell_int(t, r, "category", path, &category, error))
        return false;
      ac_shapes[{side, type}] = aircraft_shape(category);
    }
  }
  std::set<std::string> seen;
  // Submarines have no shape table, so every lookup misses and takes the fallback.
  const std::map<std::pair<int, int>, int> none;
  // Ships and submarines share a folder and the set, so a number used by both keeps the ship's
  // entry. A failing pass stops the ones after it, but entries already added stay in out.
  return add_docs(dir, "ship_class_docs.tsv", "bmp/shp_wb", "class", ship_shapes, kWarship, "used", seen, out,
                  error) &&
         add_docs(dir, "submarine_class_docs.tsv", "bmp/shp_wb", "class", none, kSubmarine, "used", seen, out,
                  error) &&
         add_docs(dir, "aircraft_docs.tsv", "bmp/Ap_grp", "type", ac_shapes, kBomber, "picture", seen, out, error);
}

}  // namespace art
