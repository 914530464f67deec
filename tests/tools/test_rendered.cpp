// The rendered pictures of ships, aircraft and troops as the build wrote
// them into the game folder (tools/mkrender.py renders them, mkpictures
// converts them): every picture a class, type or window names exists at
// the size its reader takes, none is flat, keyed pictures keep their key
// around the subject, and classes whose figures differ look different.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Row = std::map<std::string, std::string>;

std::vector<Row> read_tsv(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::vector<Row> rows;
  std::vector<std::string> header;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream ss(line);
    std::string c;
    while (std::getline(ss, c, '\t')) cells.push_back(c);
    if (header.empty()) {
      header = cells;
      continue;
    }
    Row r;
    for (std::size_t i = 0; i < header.size(); ++i) r[header[i]] = i < cells.size() ? cells[i] : "";
    rows.push_back(r);
  }
  return rows;
}

struct Bmp {
  int width = -1;
  int height = -1;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, top row first
  std::string bytes;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// A 24-bit bottom-up BMP as the content tools write it.
Bmp read_bmp(const std::string& path) {
  Bmp b;
  std::ifstream in(path, std::ios::binary);
  b.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const std::string& s = b.bytes;
  if (s.size() < 54 || s.compare(0, 2, "BM") != 0) return b;
  auto u = [&](std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int k = n - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(k)]);
    return v;
  };
  const int w = static_cast<int>(u(18, 4));
  const int h = static_cast<int>(u(22, 4));
  if (u(28, 2) != 24 || w <= 0 || h <= 0) return b;
  const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
  const std::size_t off = u(10, 4);
  if (s.size() < off + stride * static_cast<std::size_t>(h)) return b;
  b.width = w;
  b.height = h;
  b.pixels.resize(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t p = off + stride * static_cast<std::size_t>(h - 1 - y) + static_cast<std::size_t>(x) * 3;
      b.pixels[static_cast<std::size_t>(y * w + x)] = u(p, 3);
    }
  return b;
}

std::string game(const std::string& path) { return std::string(MORVEL_GAME_DIR) + "/" + path; }
std::string scenario(const char* table) { return std::string(MORVEL_SCENARIO00_DIR) + "/" + table; }
std::string render(const char* table) { return std::string(MORVEL_RENDER_DIR) + "/" + table; }

std::string numbered(const char* folder, const std::string& n) {
  char name[64];
  std::snprintf(name, sizeof name, "%s/%03d.bmp", folder, std::stoi(n));
  return name;
}

// Every picture of the rendered folders, by where the game reads it and the
// size its reader takes.
struct Wanted {
  std::string path;
  int width, height;
  std::uint32_t key;  // 0 when the picture is not keyed
};
std::vector<Wanted> wanted_pictures() {
  std::vector<Wanted> out;
  std::set<std::string> seen;
  auto add = [&](const std::string& path, int w, int h, std::uint32_t key) {
    if (seen.insert(path).second) out.push_back({path, w, h, key});
  };
  // The data sheets, by the documents' picture numbers.
  for (const Row& r : read_tsv(scenario("ship_class_docs.tsv"))) add(numbered("bmp/shp_wb", r.at("used")), 464, 174, 0);
  for (const Row& r : read_tsv(scenario("submarine_class_docs.tsv"))) add(numbered("bmp/shp_wb", r.at("used")), 464, 174, 0);
  for (const Row& r : read_tsv(scenario("aircraft_docs.tsv"))) add(numbered("bmp/Ap_grp", r.at("picture")), 464, 174, 0);
  // The battle pictures: every number the battle screens draw, and the
  // targets of a bombardment.
  for (const Row& r : read_tsv(scenario("ship_classes.tsv"))) add(numbered("bmp/Sb_ship", r.at("picture")), 320, 240, 0);
  for (const Row& r : read_tsv(scenario("aircraft_types.tsv"))) add(numbered("bmp/Sb_ap", r.at("picture")), 320, 240, 0);
  for (int i = 0; i <= 30; ++i) add(numbered("bmp/Sb_ship", std::to_string(i)), 320, 240, 0);
  for (int i = 0; i <= 18; ++i) add(numbered("bmp/Sb_ap", std::to_string(i)), 320, 240, 0);
  for (const char* t : {"j_sb_butai", "j_sb_base", "u_sb_butai", "u_sb_base"})
    add(std::string("bmp/Sb_ship/") + t + ".bmp", 320, 240, 0);
  // The land battle's icons, large and small, keyed by (253, 0, 253).
  for (int i : {0, 2, 10, 12}) add(numbered("bmp/Land_btl", std::to_string(i)), 40, 40, 0xfd00fd);
  for (int i : {1, 3}) add(numbered("bmp/Land_btl", std::to_string(i)), 12, 12, 0xfd00fd);
  // The tactical sprites: four 48 x 48 facings side by side, magenta keyed.
  for (const char* folder : {"jp_air", "af_air"})
    for (int t = 0; t < 100; ++t)
      add(numbered((std::string("tactics/unitbmp/air/") + folder).c_str(), std::to_string(t)), 192, 48, 0xff00ff);
  for (const char* s : {"KUBO_J", "KUBO_R", "SEN_J", "SEN_R", "JUN_J", "JUN_R", "KUCHI_J", "KUCHI_R", "KAI_J", "YUSO_J",
                        "YUSO_R", "SS_J", "SS_R"})
    add(std::string("tactics/unitbmp/ship/") + s + ".bmp", 192, 48, 0xff00ff);
  add("tactics/unitbmp/torpedo/000.bmp", 192, 48, 0xff00ff);
  add("tactics/unitbmp/combat/000.bmp", 192, 48, 0xff00ff);
  return out;
}

std::size_t colours_in(const Bmp& b, int x0, int y0, int w, int h, std::uint32_t key) {
  std::set<std::uint32_t> c;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (b.at(x, y) != key || key == 0) c.insert(b.at(x, y));
  return c.size();
}

TEST(RenderedPictures, EveryPictureExistsAtItsReadersSize) {
  const std::vector<Wanted> all = wanted_pictures();
  EXPECT_GT(all.size(), 550u);
  for (const Wanted& p : all) {
    const Bmp b = read_bmp(game(p.path));
    EXPECT_EQ(std::make_pair(b.width, b.height), std::make_pair(p.width, p.height)) << p.path;
  }
}

// A rendered picture is shaded: a full picture has several hundred colours,
// every frame of a sprite and every icon a few dozen besides its key.
TEST(RenderedPictures, NoneIsFlat) {
  for (const Wanted& p : wanted_pictures()) {
    const Bmp b = read_bmp(game(p.path));
    if (b.width != p.width) continue;  // reported above
    if (p.width >= 320) {
      EXPECT_GE(colours_in(b, 0, 0, b.width, b.height, 0), 400u) << p.path;
    } else if (p.width == 192) {
      for (int f = 0; f < 4; ++f) EXPECT_GT(colours_in(b, f * 48, 0, 48, 48, p.key), 36u) << p.path << " frame " << f;
    } else {
      EXPECT_GT(colours_in(b, 0, 0, b.width, b.height, p.key), p.width == 40 ? 36u : 12u) << p.path;
    }
  }
}

// Keyed pictures: the key all round the subject (the corners of every
// frame), the subject itself never in the key colour's place alone.
TEST(RenderedPictures, KeyedPicturesShowTheirSubjectOnTheKey) {
  for (const Wanted& p : wanted_pictures()) {
    if (!p.key) continue;
    const Bmp b = read_bmp(game(p.path));
    if (b.width != p.width) continue;
    const int frame = p.width == 192 ? 48 : p.width;
    for (int f = 0; f * frame < b.width; ++f) {
      const int x0 = f * frame, x1 = x0 + frame - 1;
      for (auto [x, y] : {std::pair{x0, 0}, {x1, 0}, {x0, b.height - 1}, {x1, b.height - 1}})
        EXPECT_EQ(b.at(x, y), p.key) << p.path << " frame " << f << " at " << x << "," << y;
      int subject = 0;
      for (int y = 0; y < b.height; ++y)
        for (int x = x0; x <= x1; ++x) subject += b.at(x, y) != p.key;
      EXPECT_GT(subject, frame * b.height / 40) << p.path << " frame " << f;
    }
  }
}

// Two classes (or types) whose figures differ never share a picture's
// bytes: the models follow the figures.
TEST(RenderedPictures, ClassesWhoseFiguresDifferLookDifferent) {
  struct Family {
    const char* docs;
    const char* key;
    const char* number;
    const char* figures;
    const char* folder;
  } families[] = {
      {"ship_class_docs.tsv", "class", "used", "ship_figures.tsv", "bmp/shp_wb"},
      {"submarine_class_docs.tsv", "class", "used", "submarine_figures.tsv", "bmp/shp_wb"},
      {"aircraft_docs.tsv", "type", "picture", "aircraft_figures.tsv", "bmp/Ap_grp"},
  };
  // picture -> its figures (the first class that names the number), and
  // the pictures by their bytes.
  std::map<std::string, std::string> figures_of;
  for (const Family& fam : families) {
    std::map<std::string, std::string> by_class;
    for (const Row& r : read_tsv(render(fam.figures))) {
      std::string sig;
      for (const auto& [column, value] : r)
        if (column != "name" && column != "side" && column != fam.key) sig += column + "=" + value + ";";
      by_class[r.at("side") + "/" + r.at(fam.key)] = std::string(fam.figures) + ":" + sig;
    }
    for (const Row& d : read_tsv(scenario(fam.docs))) {
      const std::string path = numbered(fam.folder, d.at(fam.number));
      const auto f = by_class.find(d.at("side") + "/" + d.at(fam.key));
      ASSERT_NE(f, by_class.end()) << fam.figures << " lacks " << d.at("side") << "/" << d.at(fam.key);
      figures_of.emplace(path, f->second + "nation=" + d.at("nation"));
    }
  }
  std::map<std::string, std::string> by_bytes;  // bytes -> the first picture with them
  int compared = 0;
  for (const auto& [path, sig] : figures_of) {
    const Bmp b = read_bmp(game(path));
    if (b.width < 0) continue;  // reported by the size test
    const auto [it, fresh] = by_bytes.emplace(b.bytes, path);
    if (!fresh) {
      EXPECT_EQ(figures_of[it->second], sig) << path << " and " << it->second << " are the same picture";
    }
    ++compared;
  }
  EXPECT_GT(compared, 300);
}

}  // namespace
