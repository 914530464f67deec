/*
 * Checks how the durability a ship has left turns into a damage state, a sinking and a text for
 * the player. Durability is taken per mille of the class size, and that figure picks the state,
 * which a hit can worsen but not improve. The storm tests run the same rule over a whole fleet
 * list, where ships and finally the fleet itself vanish during the walk. The report tests cover
 * the wording, which depends on the side, the kind of ship and the enemy-knowledge level. All
 * tests share one campaign state, which is emptied before each of them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "damage.h"
#include "platform/host.h"
#include "ship_list.h"
#include "support/dialog_fixtures.h"
#include "support/model_fixtures.h"

namespace {

class Damage : public ::testing::Test {
 protected:
  // What the player was told or asked, in order.
  std::vector<std::string> boxes() const { return dialogs_.told(); }
  dlgfx::CommonDialogs dialogs_;

  // The campaign is emptied before the classes are entered, as the other order would lose them. A
  // size of 1000 makes durability and per mille the same number, so the cases can state thresholds
  // directly.
  void SetUp() override {
    fx::empty_campaign();
    dialogs_.clear();
    fx::ship_class(0, 1, TYPE_DESTROYER, 1000);
    fx::ship_class(0, 2, TYPE_TRANSPORT, 1000);
    fx::ship_class(1, 1, TYPE_LIGHT_CRUISER, 1000);
    fx::ship_class(1, 2, TYPE_TRANSPORT, 1000);
    fx::subm_class(0, 1, 1000);
  }
};

TEST_F(Damage, PerMilleOutcomes) {
  struct Case {
    int kind, cls, step, state_before, sunk, state_after;
  };
  // A threshold belongs to the better state: 875 is still intact and 874 is light damage. Class 3
  // is not entered by the fixture, so its size is zero.
  const Case cases[] = {
      // warship: thresholds 875 / 750 / 625 / 500
      {KIND_WARSHIP, 1, 1000, ST_INTACT, 0, ST_INTACT},
      {KIND_WARSHIP, 1, 875, ST_INTACT, 0, ST_INTACT},
      {KIND_WARSHIP, 1, 874, ST_INTACT, 0, ST_LIGHT},
      {KIND_WARSHIP, 1, 750, ST_INTACT, 0, ST_LIGHT},
      {KIND_WARSHIP, 1, 749, ST_INTACT, 0, ST_MEDIUM},
      {KIND_WARSHIP, 1, 625, ST_LIGHT, 0, ST_MEDIUM},
      {KIND_WARSHIP, 1, 624, ST_INTACT, 0, ST_HEAVY},
      {KIND_WARSHIP, 1, 500, ST_INTACT, 0, ST_HEAVY},
      {KIND_WARSHIP, 1, 499, ST_HEAVY, 1, ST_SUNK},
      {KIND_WARSHIP, 1, 0, ST_INTACT, 1, ST_SUNK},
      // repaired durability does not lift a damage state: a hit leaves the
      // worse of the old state and the one the durability left gives
      {KIND_WARSHIP, 1, 900, ST_HEAVY, 0, ST_HEAVY},
      {KIND_WARSHIP, 1, 700, ST_HEAVY, 0, ST_HEAVY},
      {KIND_WARSHIP, 1, 800, ST_MEDIUM, 0, ST_MEDIUM},
      {KIND_WARSHIP, 1, 600, ST_LIGHT, 0, ST_HEAVY},
      // a merchant ship goes down at the first damage state
      {KIND_MERCHANT, 2, 875, ST_INTACT, 0, ST_INTACT},
      {KIND_MERCHANT, 2, 874, ST_INTACT, 1, ST_SUNK},
      // submarines are measured against their own class table
      {KIND_SUBMARINE, 1, 700, ST_INTACT, 0, ST_MEDIUM},
      // a class without size cannot be divided by: the ship is spent
      {KIND_WARSHIP, 3, 50, ST_INTACT, 1, ST_SUNK},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << k.kind << " step " << k.step);
    SHIP_DATA& s = fx::ship(0, 10, k.kind, k.cls, k.state_before);
    s.set_NOW_STEP(k.step);
    // The top four flag bits are set beforehand to show that writing the new state leaves them
    // alone.
    s.flags = static_cast<u16>(s.flags | 0xF000);  // carried bits must stay
    EXPECT_EQ(ship_damage_rule(0, 10), k.sunk);
    EXPECT_EQ(+s.get_STATE(), static_cast<unsigned>(k.state_after));
    EXPECT_EQ(s.flags & 0xF000, 0xF000);
    // The kind must also read back unchanged, even for a ship that has just been sunk.
    EXPECT_EQ(+s.get_ship_type(), static_cast<unsigned>(k.kind));
  }
}

// The report of an Allied ship hit names its class as the class table holds
// it, a bare name, and adds 型 itself; how much it names follows the
// enemy-knowledge option.
TEST_F(Damage, AnAlliedShipHitIsReportedByItsBareClassName) {
  // The size of the literal includes its terminating zero, so the copied name is a complete
  // string.
  std::memcpy(campaign().ship_doc[1][1].name, "ブルックリン", sizeof "ブルックリン");
  struct Case {
    int level, state;
    const char* text;
  } cases[] = {
      {0, ST_SUNK, "ブルックリン型軽巡洋艦ナッシュビルを撃沈！"},
      {1, ST_MEDIUM, "ブルックリン型軽巡洋艦ナッシュビルは中破！"},
      {2, ST_SUNK, "ブルックリン型軽巡洋艦を撃沈！"},
      {3, ST_HEAVY, "敵軽巡洋艦は大破！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SHIP_DATA& s = fx::ship(1, 10, KIND_WARSHIP, 1, c.state);
    std::memcpy(s.name, "ナッシュビル", sizeof "ナッシュビル");
    // Levels 0 and 1 give class, type and ship name, level 2 drops the ship name, and level 3
    // leaves only the type with 敵 in front.
    campaign().level.enemy_knowledge = c.level;
    char text[128];
    ship_hit_text(1, 10, text);
    EXPECT_STREQ(text, c.text);
  }
}

TEST_F(Damage, PerMilleTruncates) {
  fx::ship_class(0, 4, TYPE_DESTROYER, 3);
  SHIP_DATA& s = fx::ship(0, 5, KIND_WARSHIP, 4);
  s.set_NOW_STEP(2);
  // 2 of 3 is 666.67 per mille and is cut to 666, not rounded to 667.
  EXPECT_EQ(ship_step_permille(0, 5), 666);
}

// Fleet 3 of side 0 in a storm that takes one point from each ship. Class sizes are chosen so that
// this point either sinks a ship or leaves its state as it was.
class Typhoon : public Damage {
 protected:
  void SetUp() override {
    // The base setup has to run first, because it empties the campaign.
    Damage::SetUp();
    fx::ship_class(0, 5, TYPE_DESTROYER, 1);     // nothing left after the storm: sinks
    fx::ship_class(0, 6, TYPE_TRANSPORT, 1000);  // 999 left: untouched state
    fx::fleet(0, 3);
  }
  // Puts a ship with full durability into fleet 3. Membership is kept twice, in the ship's own
  // fields and in the fleet's list, and both must agree.
  void add(int ship, int kind, int cls, const char* name) {
    SHIP_DATA& s = fx::ship(0, ship, kind, cls, ST_INTACT, name);
    s.set_NOW_STEP(ship_class_get(0, cls).size);
    s.set_BELONG(BEL_TF);
    s.BEL_VAL = 3;
    tf_ins(3, ship, 0);
  }
};

TEST_F(Typhoon, SinksTheWeakAndTellsThePlayer) {
  add(20, KIND_WARSHIP, 5, "kaze");
  add(21, KIND_MERCHANT, 6, "maru");
  add(22, KIND_WARSHIP, 1, "tough");
  add(23, KIND_WARSHIP, 5, "nami");  // follows kaze in the list: reached after kaze is gone
  tf_typhoon_damage(3, 0);
  EXPECT_EQ(+ship_data_get(0, 20).get_STATE(), +ST_SUNK);
  EXPECT_EQ(+ship_data_get(0, 23).get_STATE(), +ST_SUNK);
  EXPECT_EQ(+ship_data_get(0, 21).get_NOW_STEP(), 999u);
  EXPECT_EQ(+ship_data_get(0, 21).get_STATE(), +ST_INTACT);
  EXPECT_EQ(+ship_data_get(0, 22).get_NOW_STEP(), 999u);
  // The messages follow the order of the list, and the ships that survive are not mentioned.
  EXPECT_EQ(boxes(), (std::vector<std::string>{"kazeは沈没しました。", "namiは沈没しました。"}));
  EXPECT_EQ(+campaign().tf[0][3].exists, 1);
  // Of the three warships only "tough" is left. The merchant ship also survives but is not
  // counted, as it is not in this list.
  EXPECT_EQ(list_count(campaign().tf[0][3].list_head[1], 0), 1);
}

TEST_F(Typhoon, WalkEndsWhenTheFleetIsGone) {
  add(20, KIND_WARSHIP, 5, "last");
  // The only ship sinks, which dissolves the fleet while its list is being walked. The walk must
  // stop there and report the loss once.
  tf_typhoon_damage(3, 0);
  EXPECT_NE(+campaign().tf[0][3].exists, 1);
  EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(Typhoon, AlliedLossesAreSilentAndSpentShipsDoNotWrap) {
  fx::ship_class(1, 5, TYPE_DESTROYER, 2);
  fx::fleet(1, 4);
  SHIP_DATA& s = fx::ship(1, 30, KIND_WARSHIP, 5);
  // The ship has nothing left before the storm. Taking a point from an unsigned zero would wrap to
  // a huge value and save the ship, so it must stay at 0 and sink.
  s.set_NOW_STEP(0);
  s.set_BELONG(BEL_TF);
  s.BEL_VAL = 4;
  tf_ins(4, 30, 1);
  tf_typhoon_damage(4, 1);
  EXPECT_EQ(+s.get_NOW_STEP(), 0u);
  EXPECT_EQ(+s.get_STATE(), +ST_SUNK);
  // Only losses of the player's side, side 0, open a message box.
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Damage, HitReportByReportLevel) {
  std::strcpy(campaign().ship_doc[1][1].name, "Alpha");
  std::strcpy(campaign().ship_doc[1][2].name, "Liberty");
  struct Case {
    int side, level, kind, cls, state;
    const char* want;
  };
  // Side 0 reads the same at level 0 and level 3, with 沈没 for a sinking where the enemy gets 撃沈.
  // Merchant classes go without 型, and a null text stands for no report at all, as at level 4.
  const Case cases[] = {
      {0, 0, KIND_WARSHIP, 1, ST_LIGHT, "tgtは小破！"},
      {0, 3, KIND_MERCHANT, 2, ST_SUNK, "tgtは沈没！"},
      {1, 0, KIND_MERCHANT, 2, ST_SUNK, "Libertytgtを撃沈！"},
      {1, 1, KIND_MERCHANT, 2, ST_MEDIUM, "Libertytgtは中破！"},
      {1, 1, KIND_WARSHIP, 1, ST_SUNK, "Alpha型軽巡洋艦tgtを撃沈！"},
      {1, 0, KIND_WARSHIP, 1, ST_HEAVY, "Alpha型軽巡洋艦tgtは大破！"},
      {1, 2, KIND_MERCHANT, 2, ST_SUNK, "Libertyを撃沈！"},
      {1, 2, KIND_MERCHANT, 2, ST_LIGHT, "Libertyは小破！"},
      {1, 2, KIND_WARSHIP, 1, ST_SUNK, "Alpha型軽巡洋艦を撃沈！"},
      {1, 2, KIND_WARSHIP, 1, ST_LIGHT, "Alpha型軽巡洋艦は小破！"},
      {1, 3, KIND_WARSHIP, 1, ST_LIGHT, "敵軽巡洋艦は小破！"},
      {1, 3, KIND_MERCHANT, 2, ST_SUNK, "敵輸送船を撃沈！"},
      {1, 4, KIND_WARSHIP, 1, ST_SUNK, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "side " << k.side << " level " << k.level << " kind " << k.kind);
    campaign().level.enemy_knowledge = k.level;
    fx::ship(k.side, 40, k.kind, k.cls, k.state, "tgt");
    // The recorded boxes pile up, so they are cleared before each case.
    dialogs_.clear();
    ship_hit_report(k.side, 40);
    // The null case needs its own branch, because a std::string cannot be built from a null
    // pointer.
    if (k.want == nullptr)
      EXPECT_TRUE(boxes().empty());
    else
      EXPECT_EQ(boxes(), std::vector<std::string>{k.want});
  }
}

}  // namespace
