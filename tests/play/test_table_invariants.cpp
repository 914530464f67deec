// The table checker of the long plays (support/table_invariants.h) on a
// small campaign that holds every invariant, then with one fault put into
// it at a time: the checker must name that fault and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "campaign_state.h"
#include "ship_list.h"
#include "support/model_fixtures.h"
#include "support/table_invariants.h"

namespace {

// Builds one small valid campaign in the global campaign state, damages it, and compares the
// checker's findings with exact text. Each test calls small_campaign() first, since the checks and
// the faults work on that shared state. joined() flattens the findings so that a single string
// comparison covers both their wording and their number. These indices also stand as literals in
// the expected messages ("base[3]", "tf[0][2]", "ship 10"), so changing one means changing those
// strings too.
constexpr int kBase = 3, kFleet = 2, kWarship = 10, kCarrier = 11, kFormation = 1;

// Base 3 (Japanese) with warship 10 in its warship list, task force 2 with
// carrier 11 in its carrier list, formation 1 in the air with two members.
void small_campaign() {
  fx::empty_campaign();
  fx::base(kBase, 0, "base");
  fx::fleet(0, kFleet);
  fx::ship_class(0, 4, TYPE_DESTROYER, 30);
  fx::ship_class(0, 5, TYPE_CARRIER, 90);
  SHIP_DATA& w = fx::ship(0, kWarship, KIND_WARSHIP, 4);
  // Ownership is recorded twice, here on the ship and below by the list that holds it, and the two
  // must agree: with BEL_VAL changed to 4 alone, the checker reports that ship 10 belongs to base
  // 4.
  w.set_BELONG(BEL_BASE);
  w.BEL_VAL = kBase;
  ASSERT_TRUE(ship_list_add(&campaign().base[kBase].list_head[1], kWarship, 0));
  SHIP_DATA& c = fx::ship(0, kCarrier, KIND_CARRIER, 5);
  c.set_BELONG(BEL_TF);
  c.BEL_VAL = kFleet;
  // The list's index matches the ship's kind: carriers go under list_head[0], warships under
  // list_head[1].
  ASSERT_TRUE(ship_list_add(&campaign().tf[0][kFleet].list_head[0], kCarrier, 0));
  fx::stack(campaign().base[kBase].ac[0], 7, 12);
  // Two members give an array of two in the member pool, which the formation reaches through its
  // oad handle; the member faults below depend on that size.
  AF_DATA& af = fx::formation(0, kFormation, 100, 100, {fx::member(7, {4, 2}), fx::member(8, {3})});
  af.home_kind = 0;
  af.home_index = kBase;
}

// Ends every line with a newline, so no findings give "" and one finding gives its text plus "\n".
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(TableInvariants, TheSmallCampaignHoldsThemAll) {
  small_campaign();
  EXPECT_EQ(joined(invariants::check(campaign())), "");
}

TEST(TableInvariants, EachFaultIsNamed) {
  struct Case {
    const char* fault;
    std::function<void(CampaignState&)> put;
    const char* named;  // the one line the checker must give
  };
  const Case cases[] = {
      {"a ship in two lists", [](CampaignState& c) { c.tf[0][kFleet].list_head[1] = kWarship; },
       "tf[0][2].list_head[1]: ship 10 reached twice (first in base[3].list_head[1])"},
      {"a list that loops", [](CampaignState& c) { c.link[0][kWarship].next = kWarship; },
       "base[3].list_head[1]: ship 10 reached twice (first in base[3].list_head[1])"},
      {"a link past the table", [](CampaignState& c) { c.link[0][kWarship].next = 1500; },
       "base[3].list_head[1]: ship index 1500 out of range"},
      {"an empty slot in a list",
       [](CampaignState& c) {
         // The chain now runs from 10 to 12, an index within the table where small_campaign() put
         // no ship.
         c.link[0][kWarship].next = 12;
         c.link[0][12] = SHIP_LINK{-1, kWarship, -1};
       },
       "base[3].list_head[1]: ship 12 is an empty slot"},
      {"a ship in another owner's list", [](CampaignState& c) { c.ship[0][kWarship].BEL_VAL = 4; },
       "base[3].list_head[1]: ship 10 belongs to base 4"},
      {"a carrier in the warship list", [](CampaignState& c) { c.ship[0][kWarship].set_ship_type(KIND_CARRIER); },
       "base[3].list_head[1]: ship 10 of kind 0 in the list of kind 1"},
      {"a class past the table", [](CampaignState& c) { c.ship[0][kWarship].set_class(100); },
       "ship[0][10]: class 100 out of range"},
      {"a negative stock", [](CampaignState& c) { c.base[kBase].stock[GOODS_FOOD] = -5; },
       "base[3]: stock[4] -5 below zero"},
      {"a negative aircraft count", [](CampaignState& c) { c.base[kBase].ac[0].count[2] = -1; },
       "base[3].ac[0]: count[2] -1 below zero"},
      {"a fleet's port past the table", [](CampaignState& c) { c.tf[0][kFleet].port = 200; },
       "tf[0][2]: port 200 out of range"},
      {"members released from the pool", [](CampaignState& c) { c.members.release(c.af[0][kFormation].oad); },
       "af[0][1]: 2 members but its handle names no array of the pool"},
      {"two formations on one array", [](CampaignState& c) { c.af[0][5] = c.af[0][kFormation]; },
       "af[0][5]: its member array is also af[0][1]'s"},
      {"more members than the array", [](CampaignState& c) { c.af[0][kFormation].member_count = 5; },
       "af[0][1]: 5 members in an array of 2"},
      {"a member of a type past the table",
       [](CampaignState& c) { c.members.get(c.af[0][kFormation].oad)[1].type = 150; },
       "af[0][1].members[1]: aircraft type 150 out of range"},
      {"a formation's home past the table", [](CampaignState& c) { c.af[0][kFormation].home_index = 200; },
       "af[0][1]: home 200 out of range"},
      {"a sunk list entry past the table", [](CampaignState& c) { c.sunk_list[0] = 5000; },
       "sunk_list[0]: ship 5000 out of range"},
  };
  for (const Case& k : cases) {
    // Rebuilt for every case, because put() changes the global campaign and an earlier fault would
    // otherwise add its own line.
    small_campaign();
    k.put(campaign());
    // Equality with one line and its newline also fails on a second finding or on none.
    EXPECT_EQ(joined(invariants::check(campaign())), std::string(k.named) + "\n") << k.fault;
  }
}

TEST(TableInvariants, ABrokenTableIsCutShort) {
  small_campaign();
  // One negative stock in each of 60 bases makes 60 findings.
  for (int b = 0; b < 60; ++b) campaign().base[b].stock[GOODS_IRON] = -1;
  const auto lines = invariants::check(campaign(), 10);
  // The limit of 10 leaves ten findings plus a closing line that counts the rest: 60 - 10 = 50.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines.back(), "... 50 more");
}

}  // namespace
