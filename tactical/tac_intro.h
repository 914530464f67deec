// The briefing before a tactical scenario: the script "tactics/scnmap/scn/
// NNN.dat" shown page by page over the background "999.bmp", with the
// pictures it names, on template 122. tac_intro_show is declared in
// tac_window.h beside the battle window that follows it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win32.h"

constexpr int TAC_INTRO_PAGE_LINES = 40;
constexpr std::size_t TAC_INTRO_LINE_MAX = 511;  // bytes of a script line kept

// Splits a script into its lines: CR and LF stripped, a line longer than
// TAC_INTRO_LINE_MAX bytes cut after its last whole CP932 character.
std::vector<std::string> tac_intro_parse(const std::string& text);

// One page of the script from line `index`: what it draws and where the
// next page starts. Commands are lines that begin with "@bmp," (a picture,
// only as a page's first line), "@wait", "@end" and "@tonedown".
struct TacIntroPage {
  struct Line {
    bool tonedown = false;  // "@tonedown": darken the picture and draw it again
    std::string text;       // a text line otherwise
    int y = 0;              // offset from the text origin
  };
  std::string picture;      // "@bmp," name of the page, empty for none
  std::vector<Line> lines;  // in script order
  bool ended = false;       // "@end" reached
  std::size_t next = 0;     // index of the next page's first line
};
TacIntroPage tac_intro_page(const std::vector<std::string>& lines, std::size_t index);

// A 16-bit picture darkened to 60 % (each 5-bit channel x 60 / 100).
void tac_intro_tonedown(HBITMAP picture);

// While the briefing is open, for tests: its page bitmap (1024 x 768), the
// next line index and whether "@end" was reached; null when it is closed.
HBITMAP tac_intro_page_bitmap();
std::size_t tac_intro_index();
bool tac_intro_ended();
