// The pictures mkart draws: every written file has its recipe's size, every
// picture the common dialogs load has a recipe or is rendered, and malformed
// recipes are refused with their line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "art_recipe.h"
#include "platform/win32.h"
#include "support/dialog_fixtures.h"
#include "support/manage_pictures.h"
#include "support/production_pictures.h"

namespace {

std::vector<art::Picture> all_recipes() {
  std::vector<art::Picture> out;
  for (const auto& e : std::filesystem::directory_iterator(MORVEL_ART_DIR)) {
    if (e.path().extension() != ".art") continue;
    std::string error;
    EXPECT_TRUE(art::read_recipes(e.path().string(), out, &error)) << error;
  }
  return out;
}

// Width and height from a BMP file's info header; -1 when unreadable.
std::pair<int, int> bmp_size(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(26, '\0');
  if (!in.read(head.data(), 26) || head.compare(0, 2, "BM") != 0) return {-1, -1};
  auto i32 = [&](int at) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(head[static_cast<std::size_t>(at + k)]);
    return static_cast<std::int32_t>(v);
  };
  const int h = i32(22);
  return {i32(18), h < 0 ? -h : h};
}

TEST(Art, EveryPictureHasItsRecipesSize) {
  const auto recipes = all_recipes();
  ASSERT_FALSE(recipes.empty());
  for (const art::Picture& p : recipes) {
    SCOPED_TRACE(p.path);
    EXPECT_EQ(bmp_size(std::string(MORVEL_GAME_DIR) + "/" + p.path), std::make_pair(p.width, p.height));
  }
}

// The rendered pictures (content/render/manifest.tsv) by path: their sizes.
std::map<std::string, std::pair<int, int>> rendered_pictures() {
  std::map<std::string, std::pair<int, int>> out;
  std::ifstream in(std::string(MORVEL_RENDER_DIR) + "/manifest.tsv");
  EXPECT_TRUE(in);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("picture\t", 0) == 0) continue;
    std::istringstream cells(line);
    std::string path, w, h;
    std::getline(cells, path, '\t');
    std::getline(cells, w, '\t');
    std::getline(cells, h, '\t');
    out[path] = {std::stoi(w), std::stoi(h)};
  }
  return out;
}

// Every picture the common dialogs load is drawn by a recipe or rendered,
// at the size the dialogs take; a recipe draws over a rendered picture only
// in the style `rendered` (its captions over the scene), and that picture
// is rendered.
TEST(Art, EveryPictureTheCommonDialogsLoadIsMade) {
  const auto recipes = all_recipes();
  const auto rendered = rendered_pictures();
  for (const dlgfx::DialogPicture& d : dlgfx::dialog_pictures()) {
    SCOPED_TRACE(d.path);
    bool found = false;
    bool over_rendered = false;
    for (const art::Picture& p : recipes) {
      if (p.path != d.path) continue;
      found = true;
      over_rendered = p.style == "rendered";
      EXPECT_EQ(p.width, d.width);
      EXPECT_EQ(p.height, d.height);
    }
    const auto r = rendered.find(d.path);
    EXPECT_TRUE(!over_rendered || r != rendered.end()) << "captions over a picture that is not rendered";
    if (r != rendered.end()) {
      EXPECT_TRUE(!found || over_rendered) << "drawn by a recipe and rendered as well";
      found = true;
      EXPECT_EQ(r->second, std::make_pair(d.width, d.height));
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(bmp_size(std::string(MORVEL_GAME_DIR) + "/" + d.path), std::make_pair(d.width, d.height));
  }
}

TEST(Art, EveryPictureTheManagementScreensLoadIsMade) {
  const auto recipes = all_recipes();
  for (const dlgfx::DialogPicture& d : mgfx::manage_pictures()) {
    SCOPED_TRACE(d.path);
    bool found = false;
    for (const art::Picture& p : recipes) found = found || (p.path == d.path && p.width == d.width && p.height == d.height);
    EXPECT_TRUE(found);
    EXPECT_EQ(bmp_size(std::string(MORVEL_GAME_DIR) + "/" + d.path), std::make_pair(d.width, d.height));
  }
}

TEST(Art, EveryPictureTheProductionScreensLoadIsMade) {
  const auto recipes = all_recipes();
  for (const dlgfx::DialogPicture& d : prodfx::production_pictures()) {
    SCOPED_TRACE(d.path);
    bool found = false;
    for (const art::Picture& p : recipes) found = found || (p.path == d.path && p.width == d.width && p.height == d.height);
    EXPECT_TRUE(found);
    EXPECT_EQ(bmp_size(std::string(MORVEL_GAME_DIR) + "/" + d.path), std::make_pair(d.width, d.height));
  }
}

// The width of a label as mkart draws it: its font is the game's ＭＳ ゴシック
// at the label's size (16 a character height, 14 and 12 cell heights).
int label_width(const art::Label& l) {
  LOGFONTA lf{};
  lf.lfHeight = l.size == 16 ? -16 : l.size;
  lf.lfWeight = 600;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  std::strcpy(lf.lfFaceName, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");
  HFONT font = CreateFontIndirectA(&lf);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, l.text.c_str(), static_cast<int>(l.text.size()), &extent);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);
  return extent.cx;
}

// Headings painted side by side keep a gap between them (a third of the
// smaller font's character at the least): two that touch read as one word.
TEST(Art, NoTwoLabelsOfALineTouch) {
  for (const art::Picture& p : all_recipes()) {
    for (std::size_t i = 0; i < p.labels.size(); ++i) {
      for (std::size_t j = 0; j < p.labels.size(); ++j) {
        const art::Label& a = p.labels[i];
        const art::Label& b = p.labels[j];
        if (i == j || a.x < 0 || b.x < a.x) continue;
        // Lines that share rows of pixels.
        if (a.y >= b.y + b.size || b.y >= a.y + a.size) continue;
        const int gap = b.x - (a.x + label_width(a));
        EXPECT_GE(gap, std::min(a.size, b.size) / 3)
            << p.path << ": \"" << a.text << "\" at (" << a.x << ", " << a.y << ") and \"" << b.text << "\" at (" << b.x
            << ", " << b.y << ")";
      }
    }
  }
}

TEST(Art, MalformedRecipesAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"picture a.bmp 10 10 panel\nlabel 2 2 16 #ffffff \"x\n", ":2: unclosed quote"},
      {"picture a.bmp 0 10 panel\n", ":1: picture"},
      {"picture ../a.bmp 10 10 panel\n", ":1: the path must stay"},
      {"label 1 1 16 #ffffff \"x\"\n", ":1: label before any picture"},
      {"picture a.bmp 10 10 panel\nbox 5 5 10 2 #000000 #ffffff\n", ":2: box"},
      {"strip b.bmp 10 10 14\nframe normal \"a\"\nframe pressed \"b\"\n", ":3: frames go"},
      {"strip b.bmp 10 10 14\nframe normal \"a\"\n", ":1: a strip needs"},
      {"picture a.bmp 10 10 glossy\n", ":1: unknown style"},
      {"menu m.bmp 2\nitem \"a\"\n", ":1: a menu needs one item per row"},
      {"menu m.bmp 1\nitem \"a\"\nitem \"b\"\n", ":3: more items than rows"},
      {"picture a.bmp 10 10 panel\nitem \"a\"\n", ":2: item outside a menu"},
  };
  const std::string file = std::filesystem::temp_directory_path() / "morvel_art_test.art";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(file) << c.text;
    std::vector<art::Picture> out;
    std::string error;
    EXPECT_FALSE(art::read_recipes(file, out, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(out.empty());
  }
  std::filesystem::remove(file);
}

}  // namespace
