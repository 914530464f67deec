// Picture recipes (content/art/*.art): what mkart draws. See
// content/art/README.md for the format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// A menu strip's column width and row height.
constexpr int kMenuColumn = 120;
constexpr int kMenuRow = 20;

struct Label {
  int x = 0, y = 0;    // top-left of the text; x -1: centred in the frame
  int size = 16;       // font: 16, 14 or 12 pixels
  std::uint32_t colour = 0xFFFFFF;
  std::string text;    // CP932
};

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  std::uint32_t fill = 0, frame = 0;
};

// A drawn shape, in recipe order after the boxes: a filled polygon, a line
// or a filled ellipse (frame colour for its outline).
struct Shape {
  enum Kind { Polygon, Line, Ellipse } kind = Polygon;
  std::vector<int> pts;  // polygon: x y pairs; line: x1 y1 x2 y2; ellipse: x y w h
  std::uint32_t fill = 0, frame = 0;
};

// One frame of a button strip.
struct Frame {
  std::string state;   // normal, focus, pressed, disabled
  std::string label;   // CP932
};

// One row of a menu strip.
struct MenuItem {
  std::string label;   // CP932
};

struct Picture {
  std::string path;    // below the game folder, '/' separators
  int width = 0;       // the whole picture (a strip: all its frames)
  int height = 0;
  std::string style;   // "panel" (background), "fill" (one colour), "rendered" (the rendered picture of the same
                       // path), "button" (strip), "toggle" (two halves) or "menu"
  std::uint32_t fill = 0;  // the colour of a "fill" picture
  int frame_width = 0; // a strip's frame width
  int label_size = 14; // a strip's label font
  std::vector<Box> boxes;
  std::vector<Shape> shapes;
  std::vector<Label> labels;
  std::vector<Frame> frames;
  int rows = 0;        // a menu strip's item rows
  std::vector<MenuItem> items;
  int line = 0;        // where the recipe starts, for messages
};

// Reads one recipe file (UTF-8; texts become CP932). On a malformed line
// returns false with "file:line: reason" in *error and nothing appended.
bool read_recipes(const std::string& file, std::vector<Picture>& out, std::string* error);

}  // namespace art
