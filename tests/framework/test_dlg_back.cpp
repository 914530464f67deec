// Dialog backgrounds (work and clean copies, fills, keyed restore, failed
// loads) and the cell drawing of texts and numbers.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "ctl_fixtures.h"
#include "dlg_back.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "support/temp_program.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class DlgBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::install_headless();
    platform::clear_dialog_responders();
    platform::dialog_failures_clear();
    if (!font_12.IsValid()) font_12.Create(12, FW_NORMAL, nullptr);
    if (!font_14.IsValid()) font_14.Create(14, FW_NORMAL, nullptr);
    if (!font_16b.IsValid()) font_16b.Create(16, FW_BOLD, nullptr);
  }
  void TearDown() override {
    EXPECT_TRUE(platform::dialog_failures().empty());
    platform::clear_dialog_responders();
  }
  // The fonts are program-wide; they go before the layer does.
  static void TearDownTestSuite() {
    font_12.Free();
    font_14.Free();
    font_16b.Free();
  }
  // A 20 x 10 background: red with a key-coloured square (5..9, 2..6).
  std::string write_back() {
    prog_.write("back.bmp", ctlfix::bmp24(20, 10, [](int x, int y) {
      return (x >= 5 && x < 10 && y >= 2 && y < 7) ? kKey : kRed;
    }));
    return prog_.dir() + "back.bmp";
  }
  testsupport::TempProgram prog_;
};

TEST_F(DlgBackTest, LoadKeepsTwoCopiesOfThePicture) {
  ClsDlgBack back(write_back().c_str());
  EXPECT_EQ(back.GetSize().cx, 20);
  EXPECT_EQ(back.GetSize().cy, 10);
  ASSERT_NE(back.GetWork(), nullptr);
  ASSERT_NE(back.GetClean(), nullptr);
  EXPECT_NE(back.GetWork(), back.GetClean());

  // Drawing goes into the work copy only; Restore brings it back.
  back.Fill(nullptr, kBlue, kvCRect(1, 1, 3, 2));  // right and bottom included
  EXPECT_EQ(ctlfix::pixel_of(*back.GetWork(), 3, 2), kBlue);
  EXPECT_EQ(ctlfix::pixel_of(*back.GetWork(), 4, 2), kRed);
  EXPECT_EQ(ctlfix::pixel_of(*back.GetClean(), 3, 2), kRed);

  ctlfix::Canvas screen(30, 20, kBlack);
  back.Draw(screen.dc(), 5, 4);
  EXPECT_EQ(screen.at(5 + 1, 4 + 1), kBlue);
  EXPECT_EQ(screen.at(5 + 19, 4 + 9), kRed);
  EXPECT_EQ(screen.at(5 + 20, 4), kBlack);
  EXPECT_EQ(screen.count(kBlack), 30 * 20 - 200);

  back.Restore(kvCRect());
  EXPECT_EQ(ctlfix::pixel_of(*back.GetWork(), 1, 1), kRed);
}

TEST_F(DlgBackTest, RestoringAPartPutsItBackInItsOwnPlace) {
  ClsDlgBack back(write_back().c_str());
  back.Fill(nullptr, kBlue, kvCRect());
  back.Restore(kvCRect(12, 3, 15, 5));
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 12 && x < 15 && y >= 3 && y < 5;
      EXPECT_EQ(ctlfix::pixel_of(*back.GetWork(), x, y), inside ? kRed : kBlue) << x << "," << y;
    }
  }
}

TEST_F(DlgBackTest, FillThenKeyedRestoreColoursOnlyTheTransparentArea) {
  ClsDlgBack back(write_back().c_str());
  back.Fill(nullptr, kGreen, kvCRect());
  back.RestoreKeyed(kvCRect(), kKey);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool keyed = x >= 5 && x < 10 && y >= 2 && y < 7;
      EXPECT_EQ(ctlfix::pixel_of(*back.GetWork(), x, y), keyed ? kGreen : kRed) << x << "," << y;
    }
  }
}

TEST_F(DlgBackTest, DrawBitmapCopiesASourceRectangleOrTheWholePicture) {
  ClsDlgBack back(write_back().c_str());
  prog_.write("icon.bmp", ctlfix::bmp24(4, 3, [](int x, int) { return x == 0 ? kWhite : kKey; }));
  kvCBitmap icon((prog_.dir() + "icon.bmp").c_str());
  back.DrawBitmap(0, 0, &icon, kvCRect());
  EXPECT_EQ(ctlfix::pixel_of(*back.GetWork(), 0, 2), kWhite);
  EXPECT_EQ(ctlfix::pixel_of(*back.GetWork(), 3, 2), kKey);
  EXPECT_EQ(ctlfix::pixel_of(*back.GetWork(), 4, 2), kRed);
  EXPECT_EQ(ctlfix::pixel_of(*back.GetWork(), 0, 3), kRed);
  // Keyed: only the white column lands.
  back.DrawBitmapKeyed(14, 0, &icon, kvCRect(0, 0, 2, 3), kKey);
  EXPECT_EQ(ctlfix::pixel_of(*back.GetWork(), 14, 1), kWhite);
  EXPECT_EQ(ctlfix::pixel_of(*back.GetWork(), 15, 1), kRed);
}

TEST_F(DlgBackTest, APictureThatCannotBeLoadedLeavesAnEmptyBackgroundAfterOneBox) {
  const std::string missing = prog_.dir() + "none.bmp";
  platform::add_dialog_responder(platform::respond_box(missing, IDOK));
  ClsDlgBack back;
  EXPECT_FALSE(back.Load(missing.c_str()));
  EXPECT_EQ(platform::dialog_responders_left(), 0u);
  EXPECT_TRUE(back.IsEmpty());
  EXPECT_EQ(back.GetSize().cx, 0);
  EXPECT_EQ(back.GetSize().cy, 0);
  // An earlier picture is gone too, and nothing paints or fills.
  ClsDlgBack replaced(write_back().c_str());
  platform::add_dialog_responder(platform::respond_box(missing, IDOK));
  EXPECT_FALSE(replaced.Load(missing.c_str()));
  EXPECT_TRUE(replaced.IsEmpty());
  ctlfix::Canvas screen(8, 8, kBlack);
  replaced.Fill(nullptr, kBlue, kvCRect());
  replaced.RestoreKeyed(kvCRect(), kKey);
  replaced.Draw(screen.dc(), 0, 0);
  EXPECT_EQ(screen.count(kBlack), 64);
}

// A background shares the kept picture until something is drawn into it:
// drawing into one takes a copy of its own, so neither the other
// backgrounds of the same file nor the picture cache see it, and one not
// drawn into paints the picture as loaded.
TEST_F(DlgBackTest, ABackgroundSharesThePictureUntilItIsDrawnInto) {
  picture_cache_clear();
  const std::string path = write_back();
  timespec times[2] = {};
  times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - 3600;
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  ClsDlgBack drawn(path.c_str());
  ClsDlgBack untouched(path.c_str());
  ASSERT_EQ(picture_cache_count(), 1u);
  auto shows = [](ClsDlgBack& back, int x, int y) {
    ctlfix::Canvas screen(20, 10, kBlack);
    back.Draw(screen.dc(), 0, 0);
    return screen.at(x, y);
  };
  EXPECT_EQ(shows(untouched, 0, 0), kRed);
  EXPECT_EQ(shows(untouched, 6, 3), kKey);

  drawn.Fill(nullptr, kBlue, kvCRect());
  EXPECT_EQ(shows(drawn, 0, 0), kBlue);
  EXPECT_EQ(shows(untouched, 0, 0), kRed);
  untouched.Restore(kvCRect());
  untouched.RestoreKeyed(kvCRect(), kKey);
  EXPECT_EQ(shows(untouched, 6, 3), kKey);
  ClsDlgBack later(path.c_str());
  EXPECT_EQ(shows(later, 0, 0), kRed);
  EXPECT_EQ(ctlfix::pixel_of(*later.GetClean(), 0, 0), kRed);

  // Each way of drawing into one leaves the others as they were.
  drawn.Restore(kvCRect());
  EXPECT_EQ(shows(drawn, 0, 0), kRed);
  prog_.write("icon.bmp", ctlfix::bmp24(4, 3, [](int, int) { return kWhite; }));
  kvCBitmap icon((prog_.dir() + "icon.bmp").c_str());
  ClsDlgBack pasted(path.c_str());
  pasted.DrawBitmap(0, 0, &icon, kvCRect());
  ClsDlgBack keyed(path.c_str());
  keyed.DrawBitmapKeyed(0, 0, &icon, kvCRect(), kKey);
  ClsDlgBack handed_out(path.c_str());
  {
    ctlfix::Canvas screen(1, 1, kBlack);
    HDC mem = CreateCompatibleDC(screen.dc());
    HGDIOBJ old = SelectObject(mem, handed_out.GetWork()->GetHandle());
    SetPixel(mem, 0, 0, kGreen);
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  EXPECT_EQ(shows(pasted, 0, 0), kWhite);
  EXPECT_EQ(shows(keyed, 0, 0), kWhite);
  EXPECT_EQ(shows(handed_out, 0, 0), kGreen);
  EXPECT_EQ(shows(untouched, 0, 0), kRed);
  ClsDlgBack last(path.c_str());
  EXPECT_EQ(shows(last, 0, 0), kRed);
  picture_cache_clear();
}

// ---- texts and numbers ----

// What the cells should hold: the bytes drawn 8 pixels apart in the font.
void reference_cells(HDC dc, const char* bytes, int n, int x, int y, COLORREF colour, int h, HFONT font) {
  SelectObject(dc, font);
  SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
  INT dx[16];
  for (int& d : dx) d = 8;
  RECT box{x, y, x + 8 * n, y + h};
  ExtTextOutA(dc, x, y, ETO_CLIPPED, &box, bytes, static_cast<UINT>(n), dx);
}

TEST_F(DlgBackTest, TextCellsArePaddedAndFilledExactly) {
  ctlfix::Canvas got(80, 30, kBlack);
  draw_text_cells(got.dc(), "ABC", 5, 4, 3, kWhite, kBlue, 16, OPAQUE);
  ctlfix::Canvas want(80, 30, kBlack);
  kvCDC w;
  w.Attach(want.dc());
  w.FillBox(4, 3, 4 + 40 - 1, 3 + 16 - 1, kBlue);
  w.Detach();
  reference_cells(want.dc(), "ABC  ", 5, 4, 3, kWhite, 16, font_16b.GetFont());
  EXPECT_EQ(got.diff(want), 0);
  EXPECT_GT(got.count(kWhite), 0);
  EXPECT_EQ(got.count(kBlue) + got.count(kWhite), 40 * 16);

  // Colours and mode are put back.
  EXPECT_EQ(GetBkMode(got.dc()), OPAQUE);
  EXPECT_NE(GetTextColor(got.dc()), kWhite);
}

TEST_F(DlgBackTest, TransparentCellsLeaveTheBackground) {
  ctlfix::Canvas got(80, 30, kBlack);
  draw_text_cells(got.dc(), "ABCDEFG", 3, 0, 0, kWhite, kBlue, 14, TRANSPARENT);
  ctlfix::Canvas want(80, 30, kBlack);
  reference_cells(want.dc(), "ABC", 3, 0, 0, kWhite, 14, font_14.GetFont());
  EXPECT_EQ(got.diff(want), 0);
  EXPECT_EQ(got.count(kBlue), 0);

  ctlfix::Canvas tr(80, 30, kBlack);
  draw_text_cells_tr(tr.dc(), "ABCDEFG", 3, 0, 0, kWhite, 14);
  EXPECT_EQ(tr.diff(want), 0);
}

TEST_F(DlgBackTest, ADoubleByteCharacterTakesTwoCells) {
  const char* text = "あB";  // three bytes
  ctlfix::Canvas got(80, 30, kBlack);
  draw_text_cells(got.dc(), text, 3, 0, 0, kWhite, kBlue, 16, OPAQUE);
  ctlfix::Canvas want(80, 30, kBlack);
  kvCDC w;
  w.Attach(want.dc());
  w.FillBox(0, 0, 23, 15, kBlue);
  w.Detach();
  reference_cells(want.dc(), text, 3, 0, 0, kWhite, 16, font_16b.GetFont());
  EXPECT_EQ(got.diff(want), 0);
  EXPECT_EQ(got.count(kBlue) + got.count(kWhite), 24 * 16);

  // One cell cannot hold it: the cell is left blank, not a stray half.
  ctlfix::Canvas half(80, 30, kBlack);
  draw_text_cells(half.dc(), text, 1, 0, 0, kWhite, kBlue, 16, OPAQUE);
  EXPECT_EQ(half.count(kBlue), 8 * 16);
}

TEST_F(DlgBackTest, NumberFormatsAndOverflow) {
  struct Case {
    int value, width, format;
    const char* shown;
    int result;
  };
  const Case cases[] = {
      {1000, 3, 0, "***", -1}, {999, 3, 0, "999", 0},     {123456, 5, 0, "123456", 0},
      {7, 4, 1, "0007", 0},    {7, 4, 0, "   7", 0},      {7, 4, 2, "7   ", 0},
      {-20000, 4, 0, "****", -1}, {-5, 2, 0, "4294967291", 0},  // passes the size test, printed unsigned
  };
  for (const auto& c : cases) {
    ctlfix::Canvas got(200, 20, kBlack);
    EXPECT_EQ(draw_num_fmt(got.dc(), c.value, c.width, 2, 1, kWhite, kBlue, c.format, TRANSPARENT), c.result)
        << c.value << " " << c.width;
    ctlfix::Canvas want(200, 20, kBlack);
    SelectObject(want.dc(), font_14.GetFont());
    SetTextColor(want.dc(), kWhite);
    SetBkMode(want.dc(), TRANSPARENT);
    TextOutA(want.dc(), 2, 1, c.shown, static_cast<int>(std::strlen(c.shown)));
    EXPECT_EQ(got.diff(want), 0) << c.shown;
    EXPECT_GT(got.count(kWhite), 0) << c.shown;
  }
}

// The number fields are written without the C formatter; they must read as
// its "%*u", "%*.*u" and "%-*u" do, at the edges of the digits and widths.
TEST(NumberFields, AsTheCFormatterWritesThem) {
  const unsigned values[] = {0u, 1u, 9u, 10u, 99u, 100u, 12345u, 999999999u, 1000000000u, 4294967291u, 4294967295u};
  const int widths[] = {0, 1, 2, 3, 5, 9, 10, 11, 64};
  for (unsigned v : values) {
    for (int w : widths) {
      for (NumAlign a : {NumAlign::Right, NumAlign::Zero, NumAlign::Left}) {
        char want[80], got[80];
        const int want_len = a == NumAlign::Right ? std::snprintf(want, sizeof want, "%*u", w, v)
                             : a == NumAlign::Zero ? std::snprintf(want, sizeof want, "%*.*u", w, w, v)
                                                   : std::snprintf(want, sizeof want, "%-*u", w, v);
        std::memset(got, 'x', sizeof got);
        const int got_len = format_unsigned(got, v, w, a);
        EXPECT_EQ(got_len, want_len) << v << " " << w << " " << static_cast<int>(a);
        EXPECT_STREQ(got, want) << v << " " << w << " " << static_cast<int>(a);
      }
    }
  }
}

TEST_F(DlgBackTest, DrawNumUsesOneSixteenHighCellPerCharacter) {
  ctlfix::Canvas got(80, 20, kBlack);
  draw_num(got.dc(), 42, 5, 0, 0, kWhite, kBlue, OPAQUE);
  ctlfix::Canvas want(80, 20, kBlack);
  kvCDC w;
  w.Attach(want.dc());
  w.FillBox(0, 0, 39, 15, kBlue);
  w.Detach();
  reference_cells(want.dc(), "   42", 5, 0, 0, kWhite, 16, font_16b.GetFont());
  EXPECT_EQ(got.diff(want), 0);

  ctlfix::Canvas small(80, 20, kBlack);
  draw_num_small(small.dc(), 42, 4, 0, 0, kWhite, kBlue, TRANSPARENT);
  ctlfix::Canvas small_want(80, 20, kBlack);
  SelectObject(small_want.dc(), font_14.GetFont());
  SetTextColor(small_want.dc(), kWhite);
  SetBkMode(small_want.dc(), TRANSPARENT);
  TextOutA(small_want.dc(), 0, 0, "  42", 4);
  EXPECT_EQ(small.diff(small_want), 0);
}

}  // namespace

// Pictures are decoded once: a second load of an unchanged file comes from
// the picture cache; a rewrite of the same size is seen at once, and so is a
// file replaced by a rename. A file changed a moment ago is not kept.
TEST_F(DlgBackTest, PicturesAreDecodedOnceAndRewritesAreSeen) {
  namespace fs = std::filesystem;
  picture_cache_clear();
  const std::string path = write_back();
  ClsDlgBack fresh(path.c_str());
  EXPECT_EQ(picture_cache_count(), 0u) << "a picture written a moment ago was kept";

  // An old file is kept after its first load and copied out of the cache.
  timespec times[2] = {};
  times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - 3600;
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  ClsDlgBack first(path.c_str());
  ASSERT_EQ(picture_cache_count(), 1u);
  ClsDlgBack second(path.c_str());
  EXPECT_EQ(ctlfix::pixel_of(*second.GetWork(), 0, 0), kRed);
  EXPECT_EQ(ctlfix::pixel_of(*second.GetClean(), 6, 3), kKey);
  EXPECT_NE(second.GetWork()->GetHandle(), first.GetWork()->GetHandle());

  // The same size rewritten in place.
  prog_.write("back.bmp", ctlfix::bmp24(20, 10, [](int, int) { return kGreen; }));
  ClsDlgBack rewritten(path.c_str());
  EXPECT_EQ(ctlfix::pixel_of(*rewritten.GetWork(), 0, 0), kGreen);

  // Replaced by a rename.
  prog_.write("next.bmp", ctlfix::bmp24(20, 10, [](int, int) { return kBlue; }));
  fs::rename(prog_.dir() + "next.bmp", path);
  ClsDlgBack renamed(path.c_str());
  EXPECT_EQ(ctlfix::pixel_of(*renamed.GetWork(), 0, 0), kBlue);

  // A kept picture whose folder above moves away is not found at its old
  // path, and is seen again when the folder comes back.
  prog_.write("pics/deep/old.bmp", ctlfix::bmp24(20, 10, [](int, int) { return kRed; }));
  const std::string deep = prog_.dir() + "pics/deep/old.bmp";
  ASSERT_EQ(utimensat(AT_FDCWD, deep.c_str(), times, 0), 0);
  for (int k = 0; k < 3; ++k) {
    ClsDlgBack again(deep.c_str());
    EXPECT_EQ(ctlfix::pixel_of(*again.GetWork(), 0, 0), kRed);
  }
  fs::rename(prog_.dir() + "pics", prog_.dir() + "moved");
  platform::add_dialog_responder(platform::respond_box(deep, IDOK));
  ClsDlgBack gone;
  EXPECT_FALSE(gone.Load(deep.c_str()));
  EXPECT_TRUE(gone.IsEmpty());
  fs::rename(prog_.dir() + "moved", prog_.dir() + "pics");
  ClsDlgBack back_again(deep.c_str());
  EXPECT_EQ(ctlfix::pixel_of(*back_again.GetWork(), 0, 0), kRed);
  // And one rewritten by another program, its times put back as they were.
  prog_.write("pics/deep/old.bmp", ctlfix::bmp24(20, 10, [](int, int) { return kGreen; }));
  ASSERT_EQ(utimensat(AT_FDCWD, deep.c_str(), times, 0), 0);
  ClsDlgBack other(deep.c_str());
  EXPECT_EQ(ctlfix::pixel_of(*other.GetWork(), 0, 0), kGreen);
  EXPECT_EQ(ctlfix::pixel_of(*other.GetClean(), 0, 0), kGreen);
  picture_cache_clear();
  EXPECT_EQ(picture_cache_count(), 0u);
}
