// The list of the operation requests: which requests it lists and how,
// that opening it draws nothing from the generator, and how it closes.

#include <string>
#include <vector>

#include "dlg_occupy_info.h"
#include "evt_fixture.h"
#include "random.h"

namespace {

using evtfx::EventScreenTest;

// Checks the list of operation requests, first as the rows computed from the event table and then
// as the painted dialog. A request is listed once its count shows it was announced; whether it is
// open or grey depends on the scenario, the turn and the owner of its target. The helper fills one
// table slot and returns a reference to it. Because it overwrites the whole slot, a test must set
// rewards after calling it.
class OccupyInfoTest : public EventScreenTest {
 protected:
  // Request k: turns 10-30 of every scenario, target `base`, announced
  // unless told otherwise.
  static EVENT_DATA& request(int k, int base, bool announced = true) {
    EVENT_DATA& e = event_tables().occupy[k];
    e = evtfx::event(13, 10, 30, 50);
    e.extra = static_cast<u16>(base);
    if (announced) occupy_event_count().Add(k, 1);
    return e;
  }
};

TEST_F(OccupyInfoTest, RowsAreTheAnnouncedRequestsTheFirstTenInTableOrder) {
  fx::base(40, 1, "ラバウル");
  fx::base(41, 0, "トラック");
  // Fills the even slots 0 to 26. With slot 6 left out and slot 1 added below, 14 requests are
  // announced, so the list must stop after slot 18 and drop 20 to 26.
  for (int k = 0; k < 14; ++k) request(k * 2, 40, k != 3);  // request 6 never announced
  request(1, 41);
  EVENT_DATA& lowered = event_tables().occupy[2];
  lowered.tech[4] = -30;
  lowered.tech[5] = 12;
  event_tables().occupy[4].tech[6] = 9;
  // Inside the window of turns 10 to 30, so only the owner of the base decides which rows are open
  // here.
  campaign().date.turn = 20;
  const std::vector<OCCUPY_ROW> rows = occupy_info_rows();
  ASSERT_EQ(rows.size(), 10u);
  std::vector<int> records;
  for (const OCCUPY_ROW& r : rows) records.push_back(r.record);
  EXPECT_EQ(records, (std::vector<int>{0, 1, 2, 4, 8, 10, 12, 14, 16, 18}));
  EXPECT_EQ(rows[0].first_turn, 10);
  EXPECT_EQ(rows[0].last_turn, 30);
  EXPECT_EQ(rows[0].base, "ラバウル");
  EXPECT_EQ(rows[0].reward, "なし");
  EXPECT_EQ(rows[0].change, 0);
  EXPECT_TRUE(rows[0].open);
  EXPECT_EQ(rows[1].base, "トラック");
  EXPECT_FALSE(rows[1].open);  // taken already: grey
  EXPECT_EQ(rows[2].reward, "ｼｭﾉｰｹﾙ");  // the first change that is not 0
  EXPECT_EQ(rows[2].change, -30);
  EXPECT_EQ(rows[3].reward, "核");
  EXPECT_EQ(rows[3].change, 9);

  // Outside the turn window or the scenario: grey.
  struct Case {
    // Both ends of the window count as open: turns 10 and 30 are in, 9 and 31 out. Scenario 13 is
    // open while scenario 4 is played, 4 matches itself, and 3 does not match.
    int scenario, scn_no, turn;
    bool open;
  } cases[] = {{13, 4, 10, true}, {13, 4, 30, true}, {13, 4, 31, false}, {13, 4, 9, false},
               {4, 4, 20, true},  {3, 4, 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario * 1000 + c.turn);
    event_tables().occupy[0].scenario = static_cast<u16>(c.scenario);
    scn_no_set(c.scn_no);
    campaign().date.turn = static_cast<i16>(c.turn);
    // The row stays first in the list in every case; only its open flag changes.
    EXPECT_EQ(occupy_info_rows()[0].open, c.open);
  }
}

TEST_F(OccupyInfoTest, OpeningTheListDrawsNoRandomNumber) {
  fx::base(40, 1, "ラバウル");
  for (int k = 0; k < 5; ++k) request(k, 40);
  campaign().date.turn = 20;
  kv::srand(777);
  // The state is compared, not a drawn number, because drawing one for the check would itself move
  // the generator on.
  const std::uint32_t before = kv::rand_state();
  std::string title;
  int white_rows = 0;
  int grey_free = 0;
  on_shown(IDD_OCCUPY_INFO, [&](HWND h) {
    title = this->title(h);
    // Rows are 18 pixels high from y 61, so five requests fill y 61 to 151. The five free rows
    // below, down to 241, must hold no white pixel.
    white_rows = white_in(h, RECT{65, 61, 420, 61 + 18 * 5});
    grey_free = white_in(h, RECT{65, 61 + 18 * 5, 420, 61 + 18 * 10});
    press(h, IDC_OCCUPY_CLOSE);
  });
  EXPECT_EQ(WindowOccupyInfo(nullptr), IDOK);
  EXPECT_EQ(kv::rand_state(), before);
  EXPECT_EQ(title, "作戦要請");
  EXPECT_GT(white_rows, 5 * 100);
  EXPECT_EQ(grey_free, 0);
  EXPECT_TRUE(platform::dialog_failures().empty());
  EXPECT_TRUE(platform::message_box_log().empty());
}

TEST_F(OccupyInfoTest, ClosesByButtonRightClickAndCloseBoxAndReopensInPlace) {
  struct Case {
    const char* what;
    std::function<void(HWND)> close;
    // Only the button answers IDOK; the other two ways of closing count as cancelling.
    int result;
  } cases[] = {
      {"button", [](HWND h) { press(h, IDC_OCCUPY_CLOSE); }, IDOK},
      {"right click", [](HWND h) { SendMessageA(h, WM_RBUTTONUP, 0, MAKELPARAM(20, 20)); }, IDCANCEL},
      {"close box", [](HWND h) { SendMessageA(h, WM_CLOSE, 0, 0); }, IDCANCEL},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    POINT at{};
    on_open(IDD_OCCUPY_INFO, [&](HWND h) {
      RECT r{};
      GetWindowRect(h, &r);
      at = POINT{r.left, r.top};
      // Moved after its place was noted, so the next case must open at 12, 34. The first case has
      // no earlier run to compare with and skips that check.
      SetWindowPos(h, nullptr, 12, 34, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      c.close(h);
    });
    EXPECT_EQ(WindowOccupyInfo(nullptr), c.result);
    if (!first) {
      EXPECT_EQ(at.x, 12);
      EXPECT_EQ(at.y, 34);
    }
    first = false;
  }
  EXPECT_TRUE(platform::dialog_failures().empty());
}

}  // namespace
