// Every frame a battle screen presents, as the player would see it: the
// digest of the whole screen at each present (a frame the same as the one
// before it left out, since it shows nothing new) for the land, submarine,
// fleet and bombardment screens, the air strikes, the fleet attack, the
// interception and the search planes, against
// tests/combat/expected/battle_frames.txt. The screens redraw only what
// changed since their last show; what they show must stay what a redraw of
// everything showed, frame for frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "air_screens.h"
#include "battle_fixtures.h"
#include "battle_frame.h"
#include "battle_screens.h"
#include "platform/backend.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/host.h"
#include "platform/wm_host.h"
#include "resource_ids.h"
#include "support/dialog_fixtures.h"
#include "support/quiet_front_end.h"
#include "support/temp_program.h"

namespace {

// The digest of every frame presented, a frame the same as the one before
// it left out.
class FrameDigests {
 public:
  explicit FrameDigests(std::string& out) : out_(out) {}
  void operator()(const platform::Surface16& frame) {
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < frame.height; ++y) {
      const std::uint16_t* row = frame.row(y);
      for (int x = 0; x < frame.width; ++x) h = (h ^ row[x]) * 1099511628211ull;
    }
    if (h == last_) return;
    last_ = h;
    char line[40];
    std::snprintf(line, sizeof line, "  %016llx\n", static_cast<unsigned long long>(h));
    out_ += line;
  }

 private:
  std::string& out_;
  std::uint64_t last_ = 0;
};

// The strikes on Allied base 20 by their openers (the ships in port with
// three cruisers lying there).
struct StrikeOpener {
  const char* name;
  void (*open)(int, int, int);
  bool ships;
};
constexpr StrikeOpener kStrikes[] = {{"airfield", WindowBAT10, false},
                                     {"troops", WindowBAT11, false},
                                     {"port", WindowBAT12, true},
                                     {"factory", WindowBAT13, false},
                                     {"defences", WindowBAT14, false}};

struct FrameCase {
  const char* name;
  std::function<void()> fight;
};

TEST(BattleFrames, EveryPresentedFrameStaysAsItWas) {
  testsupport::TempProgram program;
  std::string out;
  // The screen from black, whatever the tests before left on it.
  platform::wm_reset();
  const platform::Surface16& screen = platform::screen();
  for (int y = 0; y < screen.height; ++y) std::fill_n(screen.row(y), screen.width, std::uint16_t{0});
  platform::set_backend(std::make_unique<testsupport::QuietFrontEnd>(FrameDigests(out)));
  platform::use_virtual_clock();
  platform::set_dialogs_interactive(false);
  platform::message_box_log_clear();
  auto dialogs = std::make_unique<dlgfx::CommonDialogs>();
  const auto fresh = [&] {
    fx::battle_campaign();
    battle_screens_reset();
    dialogs->clear();
  };
  using btlfx::air::BOMBER;
  using btlfx::air::FIGHTER;
  using btlfx::air::RECON;
  std::vector<FrameCase> cases = {
      {"land",
       [] {
         btlfx::land_fixture(120, 60, 1);
         bs_data_get(20).defences = 40;
         kv::srand(1941);
         WindowBAT05(0, 0);
       }},
      {"submarine",
       [] {
         btlfx::sub_fixture(8, 12, 2, 1, 60);
         kv::srand(1941);
         WindowBAT07(3, 2, 0);
       }},
      {"fleet",
       [] {
         btlfx::fleet_fixture(600, 12);
         kv::srand(1941);
         WindowBAT08(0, 1, 0);
       }},
      {"bombardment",
       [] {
         btlfx::bombard_fixture(1);
         bs_data_get(20).troops[0] = 200;
         kv::srand(1941);
         WindowBAT17(0, 20, 0);
       }},
      {"fleet_strike",
       [] {
         btlfx::air_raid_on(1);
         btlfx::air_target_fleet();
         kv::srand(1941);
         WindowBAT06(0, 2, 0);
       }},
      {"interception",
       [] {
         btlfx::air_raid_on(0);
         fx::formation(0, 5, 0, 0, {fx::member(FIGHTER, {6, 4, 2, 0})});
         kv::srand(4);
         WindowBAT15(5, 0, 0, 0);
       }},
      {"search",
       [] {
         btlfx::air_hunted_boats();
         AF_MEMBER m[2] = {fx::member(RECON, {2}), fx::member(BOMBER, {2, 2, 1, 0})};
         kv::srand(1941);
         WindowBAT20(1, 2, m, 3);
       }},
  };
  for (const StrikeOpener& st : kStrikes)
    cases.insert(cases.begin() + 4 + (&st - kStrikes), FrameCase{st.name, [st] {
                   btlfx::air_raid_on(1);
                   const int base = btlfx::air_allied_base();
                   if (st.ships) btlfx::air_ships_in_port(base);
                   kv::srand(1941);
                   st.open(0, base, 0);
                 }});
  for (const FrameCase& c : cases) {
    fresh();
    out += c.name;
    out += '\n';
    const std::uint64_t before = platform::wm_present_count();
    c.fight();
    EXPECT_GT(platform::wm_present_count() - before, 2u) << c.name;
    EXPECT_TRUE(platform::message_box_log().empty()) << c.name << ": " << platform::message_box_log()[0].text;
  }
  dialogs.reset();
  platform::install_headless();
  btlfx::expect_transcript("battle_frames.txt", out);
}

}  // namespace
