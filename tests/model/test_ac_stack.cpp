/*
 * Checks the lists of aircraft stacks that bases and ships hold, and the ways aircraft get into
 * them. A stack is a type with seven counts, count 0 being the ready aircraft and higher ones
 * those further from ready; type 255 marks an empty entry. The first tests work on bare lists:
 * packing, trimming and merging. Later ones feed formation members into such lists, first directly
 * and then through the landing rules of ships, where a refusal also shows the player a message.
 * Ships, types and options live in the global campaign, which each test starts from empty, while
 * the dialog fixture records what was shown.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ac_stack.h"
#include "campaign_state.h"
#include "platform/host.h"
#include "record_hooks.h"
#include "ship_list.h"
#include "support/dialog_fixtures.h"
#include "support/model_fixtures.h"

namespace {

using Counts = std::array<int, 7>;

// A stack entry of a type with all seven counts; type 255 for an empty one.
AC_STACK entry(int type, Counts c = {}) {
  AC_STACK e{};
  e.type = static_cast<u8>(type);
  for (int i = 0; i < 7; ++i) e.count[i] = static_cast<i16>(c[i]);
  return e;
}

// Copies the counts into a std::array, so that one EXPECT_EQ compares and prints all seven at
// once.
Counts counts_of(const AC_STACK& e) {
  Counts c{};
  for (int i = 0; i < 7; ++i) c[i] = e.count[i];
  return c;
}

// A list that starts with every entry cleared. Zeroed memory would not do, since type 0 is a real
// type and only 255 means empty.
struct List {
  AC_STACK e[AC_STACK_MAX];
  List() {
    for (auto& x : e) ac_stack_clear(x);
  }
  // Clears the whole list first, then copies the items to the front; there may be at most
  // AC_STACK_MAX of them.
  List(std::vector<AC_STACK> items) : List() {
    for (std::size_t i = 0; i < items.size(); ++i) e[i] = items[i];
  }
};

// Types and totals of a list, "A5 - C2" style, trailing empties dropped.
std::string describe(const AC_STACK* list, int n = AC_STACK_MAX) {
  std::string s;
  // The last used entry is found first, so that holes before it show as "-" while the empties
  // after it are dropped.
  int last = -1;
  for (int i = 0; i < n; ++i)
    if (list[i].type != 255) last = i;
  for (int i = 0; i <= last; ++i) {
    if (!s.empty()) s += ' ';
    if (list[i].type == 255) {
      s += '-';
      continue;
    }
    // Type 0 prints as A and type 25 as Z, so lists that are described keep to types 0 to 25.
    s += static_cast<char>('A' + list[i].type);
    s += std::to_string(ac_stack_count(list[i]));
  }
  return s;
}

// Puts all aircraft into crew class 3 and sets total to the same number, because total has to
// equal the sum of by_class. Ship -1 means that the member comes from a base.
AF_MEMBER member(int type, int total, int ship = -1) {
  AF_MEMBER m{};
  m.type = static_cast<i16>(type);
  m.equip_val = 0;
  m.by_class[3] = total;
  m.total = total;
  m.belong_ship_val = static_cast<i16>(ship);
  return m;
}

class AcStacks : public ::testing::Test {
 protected:
  // What the player was told or asked, in order.
  std::vector<std::string> box_texts() const { return dialogs_.told(); }
  dlgfx::CommonDialogs dialogs_;

  void SetUp() override {
    fx::empty_campaign();
    dialogs_.clear();
  }
};

TEST_F(AcStacks, CountsClearAndFind) {
  const AC_STACK e = entry(4, {1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(ac_stack_count(e), 28);
  EXPECT_EQ(ac_stack_count(entry(255, {9, 9, 9, 9, 9, 9, 9})), 0);
  // B5, empty, C3, B1: the total is 5 + 3 + 1 = 9, and a search for type 1 gives the first of its
  // two entries.
  List l({entry(1, {5}), entry(255), entry(2, {0, 3}), entry(1, {1})});
  EXPECT_EQ(ac_stack_total(l.e), 9);
  EXPECT_EQ(ac_stack_find(1, l.e), 0);
  EXPECT_EQ(ac_stack_find(2, l.e), 2);
  EXPECT_EQ(ac_stack_find(3, l.e), -1);
  EXPECT_EQ(ac_stack_find(255, l.e), -1);  // empty entries are no type
  AC_STACK work[AC_STACK_WORK];
  for (auto& w : work) ac_stack_clear(w);
  // Index 31 lies beyond an ordinary list of 16, so only a search through the longer work list can
  // find it.
  work[31] = entry(7, {1});
  EXPECT_EQ(ac_stack_find32(7, work), 31);
  EXPECT_EQ(ac_stack_find32(8, work), -1);
  ac_stack_clear(l.e[0]);
  EXPECT_EQ(l.e[0].type, 255);
  EXPECT_EQ(counts_of(l.e[0]), Counts{});
}

TEST_F(AcStacks, PackDropsEmptiesThenMergesDuplicatesInPlace) {
  enum { A = 0, B = 1, C = 2 };
  struct Case {
    std::vector<AC_STACK> in;
    std::string packed;
  };
  // In the first case B has no aircraft and is dropped with the empty entry, which closes the list
  // up to A5 A3 C2. Then the second A is added to the first and leaves a hole where it stood: A8 -
  // C2. The hole stays because merging comes after closing up, so callers must not take the first
  // empty entry for the end of the list.
  const Case cases[] = {
      {{entry(A, {5}), entry(255), entry(B, {0}), entry(A, {3}), entry(C, {2})}, "A8 - C2"},
      {{entry(255), entry(255), entry(B, {0, 0, 0, 0, 0, 0, 1})}, "B1"},
      {{entry(A, {1}), entry(A, {1}), entry(A, {1})}, "A3"},
      {{entry(B, {0}), entry(255, {4})}, ""},  // counts of an empty entry hold nothing
      {{entry(C, {1, 2}), entry(A, {3}), entry(C, {0, 0, 5})}, "C8 A3"},
  };
  for (const Case& c : cases) {
    List l(c.in);
    ac_stack_pack(l.e);
    EXPECT_EQ(describe(l.e), c.packed);
    for (const auto& e : l.e) {
      // An empty entry must also have its counts zeroed, or old numbers would turn up again once
      // the entry gets a type.
      if (e.type == 255) {
        EXPECT_EQ(counts_of(e), Counts{}) << c.packed;
      }
    }
  }
  // Duplicates are merged count by count.
  List l({entry(C, {1, 2}), entry(A, {3}), entry(C, {0, 0, 5})});
  ac_stack_pack(l.e);
  EXPECT_EQ(counts_of(l.e[0]), (Counts{1, 2, 5, 0, 0, 0, 0}));
}

TEST_F(AcStacks, PackSaturatesCountsInsteadOfWrapping) {
  // The sum of 60000 does not fit a 16-bit count and would wrap to -5536, so it is held at 32767.
  List l({entry(1, {30000}), entry(1, {30000})});
  ac_stack_pack(l.e);
  EXPECT_EQ(+l.e[0].count[0], 32767);
}

TEST_F(AcStacks, FreeSlotPacksFirst) {
  // Packing drops the B entry without aircraft and moves C to the front, which makes index 1 the
  // free one rather than index 0.
  List l({entry(1, {0}), entry(2, {4})});
  EXPECT_EQ(ac_stack_free_slot(l.e), 1);
  EXPECT_EQ(describe(l.e), "C4");
  List full;
  for (int i = 0; i < AC_STACK_MAX; ++i) full.e[i] = entry(i, {1});
  EXPECT_EQ(ac_stack_free_slot(full.e), -1);
}

TEST_F(AcStacks, BasePackWorksOnTheBaseList) {
  // The packed list is the one inside the base record, so F6 moves from entry 4 to entry 0 there.
  BS_DATA& b = fx::base(3);
  b.ac[0] = entry(2, {0});
  b.ac[4] = entry(5, {6});
  bs_ac_stack_pack(3);
  EXPECT_EQ(describe(b.ac), "F6");
}

TEST_F(AcStacks, TrimTakesTheLeastReadyFirst) {
  struct Case {
    Counts in;
    int n;
    Counts out;
    int removed;
  };
  // The number passed is how many aircraft to keep, and the result is how many were removed.
  // Keeping 5 of {10, 0, 0, 0, 0, 0, 4} takes the 4 from count 6 first and then 5 from count 0, 9
  // in all. A number at or above the total changes nothing.
  const Case cases[] = {
      {{10, 0, 0, 0, 0, 0, 4}, 5, {5, 0, 0, 0, 0, 0, 0}, 9},
      {{10, 0, 0, 0, 0, 0, 4}, 14, {10, 0, 0, 0, 0, 0, 4}, 0},
      {{10, 0, 0, 0, 0, 0, 4}, 20, {10, 0, 0, 0, 0, 0, 4}, 0},
      {{1, 2, 3, 0, 0, 0, 0}, 2, {1, 1, 0, 0, 0, 0, 0}, 4},
      {{5000, 0, 300, 0, 0, 0, 0}, 4000, {4000, 0, 0, 0, 0, 0, 0}, 1300},
      {{3, 1, 1, 1, 1, 1, 1}, 0, {0, 0, 0, 0, 0, 0, 0}, 9},
  };
  for (const Case& c : cases) {
    AC_STACK e = entry(1, c.in);
    EXPECT_EQ(ac_stack_trim(e, c.n), c.removed) << c.n;
    EXPECT_EQ(counts_of(e), c.out) << c.n;
  }
}

TEST_F(AcStacks, MergeCapsSharedTypesAtFourThousandFromTheLeastReady) {
  // B's types come first, A's new types after them; a type in both lists
  // is held to 4,000, a new one is taken whole.
  List a({entry(1, {3000}), entry(3, {4500}), entry(2, {10})});
  List b({entry(1, {2000, 0, 0, 0, 0, 0, 500}), entry(2, {5, 0, 0, 0, 0, 0, 1})});
  // The output list starts with an old entry, J1, which must not survive the merge.
  List out({entry(9, {1})});
  ac_stack_merge_prune(a.e, b.e, out.e, 0, 0, nullptr);
  // B adds up to 5000 in count 0 and 500 in count 6. The cut to 4,000 takes the 500 first and then
  // 1000 of the ready ones. D stays at 4500 because it is only in A's list.
  EXPECT_EQ(describe(out.e), "B4000 C16 D4500");
  EXPECT_EQ(counts_of(out.e[0]), (Counts{4000, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(counts_of(out.e[1]), (Counts{15, 0, 0, 0, 0, 0, 1}));
}

TEST_F(AcStacks, MergeOfMoreThanSixteenTypesLeavesSixteenForEitherSide) {
  for (int side = 0; side < SIDES; ++side)
    for (int is_base = 0; is_base < 2; ++is_base) {
      List a, b, out;
      for (int i = 0; i < AC_STACK_MAX; ++i) {
        // Types 0 to 15 and 20 to 35 do not overlap, so the merge has 32 types to choose from.
        a.e[i] = entry(i, {1});
        b.e[i] = entry(20 + i, {2});
      }
      ac_stack_merge_prune(a.e, b.e, out.e, side, is_base, nullptr);
      int kept = 0;
      for (const auto& e : out.e) kept += e.type != 255;
      // The player's choice keeps 16; the computer side keeps by its own
      // quotas (here every type is a fighter: 4 on a carrier, 2 at home).
      EXPECT_EQ(kept, side == 0 ? 16 : is_base ? 2 : 4) << side << is_base;
    }
}

TEST_F(AcStacks, WithoutTheChoosersTheFirstSixteenTypesStay) {
  // The records alone (no dialog, no computer side set): either side keeps
  // the first 16 merged types, B's before A's new ones.
  const RecordHooks saved = record_hooks();
  record_hooks_set(RecordHooks{});
  for (int side = 0; side < SIDES; ++side) {
    List a, b, out;
    for (int i = 0; i < 10; ++i) a.e[i] = entry(i, {1});
    for (int i = 0; i < AC_STACK_MAX; ++i) b.e[i] = entry(25 - i / 2, {2});  // 25, 25, 24, 24, ...: pairs
    ac_stack_merge_prune(a.e, b.e, out.e, side, 1, nullptr);
    EXPECT_EQ(describe(out.e), "Z4 Y4 X4 W4 V4 U4 T4 S4 A1 B1 C1 D1 E1 F1 G1 H1") << side;
  }
  record_hooks_set(saved);
}

class AcStackMembers : public AcStacks {
 protected:
  void SetUp() override {
    AcStacks::SetUp();
    for (int t = 0; t < 20; ++t) fx::ac_type(0, t, 0, 0);
    // Aircraft that arrive go into count 3 plus this offset, so type 2 lands in count 5 and the
    // other types in count 3.
    ac_type_get(0, 2).set_ready_offset(2);
  }
};

TEST_F(AcStackMembers, AddPutsAircraftIntoTheArrivalCount) {
  List l({entry(1, {4})});
  // Type 1 joins its entry, and the two members of type 2 share a new one with 3 + 1 aircraft. The
  // unused member and the one with no aircraft make no entry, so the result is 2 entries.
  AF_MEMBER m[] = {member(1, 6), member(2, 3), member(-1, 9), member(3, 0), member(2, 1)};
  EXPECT_EQ(ac_stack_add_members(0, l.e, 5, m), 2);
  EXPECT_EQ(counts_of(l.e[0]), (Counts{4, 0, 0, 6, 0, 0, 0}));
  EXPECT_EQ(counts_of(l.e[1]), (Counts{0, 0, 0, 0, 0, 4, 0}));  // offset 2: count 5
  EXPECT_EQ(describe(l.e), "B10 C4");
  EXPECT_EQ(+m[0].total, 6);  // members are counted, not taken
}

TEST_F(AcStackMembers, SeventeenthTypeIsDroppedFromTheMembers) {
  List l;
  for (int i = 0; i < AC_STACK_MAX; ++i) l.e[i] = entry(i, {1});
  // Type 16 finds neither its own entry nor a free one, so its member is emptied. Type 3 is
  // already listed and its 2 aircraft still join, even with the list full.
  AF_MEMBER m[] = {member(16, 5), member(3, 2)};
  EXPECT_EQ(ac_stack_add_members(0, l.e, 2, m), 16);
  EXPECT_EQ(+m[0].total, 0);
  EXPECT_EQ(+m[0].type, -1);
  EXPECT_EQ(+m[1].total, 2);
  EXPECT_EQ(ac_stack_count(l.e[3]), 3);
}

TEST_F(AcStackMembers, NewTypesFillHolesLeftByMergedDuplicatesWithoutOverwriting) {
  // After packing the list is [A8, -, C2]: the new types go into the hole
  // and after C, C itself is left alone.
  List l({entry(0, {5}), entry(0, {3}), entry(2, {2})});
  AF_MEMBER m[] = {member(5, 1), member(6, 1)};
  EXPECT_EQ(ac_stack_add_members(0, l.e, 2, m), 4);
  EXPECT_EQ(describe(l.e), "A8 F1 C2 G1");
}

TEST_F(AcStackMembers, ShipFilterAndFormationLists) {
  AF_MEMBER m[] = {member(1, 2, 40), member(2, 3, 41), member(1, 4, 40), member(3, 5)};
  List l({entry(7, {9})});
  EXPECT_EQ(oad_ship_stack_list(l.e, 4, m, 40), 1);
  EXPECT_EQ(describe(l.e), "B6");  // cleared first, then only ship 40
  EXPECT_EQ(oad_ship_stack_list(l.e, 4, m, -1), 1);
  EXPECT_EQ(describe(l.e), "D5");  // members from a base
  EXPECT_EQ(oad_stack_list(l.e, 4, m), 3);
  EXPECT_EQ(describe(l.e), "B6 C3 D5");

  AF_DATA& af = campaign().af[0][5];
  // The member array comes from the campaign's pool, and af_members finds it through the handle
  // kept in oad. It must be allocated before the members are written.
  af.oad = campaign().members.alloc(4);
  af.member_count = 4;
  for (int i = 0; i < 4; ++i) af_members(af)[i] = m[i];
  EXPECT_EQ(af_stack_list(l.e, 0, 5), 3);
  EXPECT_EQ(describe(l.e), "B6 C3 D5");
  EXPECT_EQ(af_ship_stack_list(l.e, 5, 41), 1);
  EXPECT_EQ(describe(l.e), "C3");
  // A formation number outside the table still clears the list, so the caller never sees the
  // stacks of an earlier call.
  for (int bad : {-1, 64}) {
    EXPECT_EQ(af_stack_list(l.e, 0, bad), 0);
    EXPECT_EQ(describe(l.e), "");
  }
  // A count beyond the array's size reads only the array.
  af.member_count = 400;
  EXPECT_EQ(af_stack_list(l.e, 0, 5), 3);
}

// One member landing at a time: into the arrival count (landed) or count 0
// (ready), joining its type's entry or taking a free one; a full list
// without the type takes nothing and changes nothing.
TEST_F(AcStackMembers, OneMemberLandsIntoItsTypeOrAFreeEntry) {
  List l({entry(9, {7})});
  AF_MEMBER a = member(2, 12);
  EXPECT_EQ(ac_stack_add_landed(0, l.e, &a), 1);
  EXPECT_EQ(counts_of(l.e[1]), (Counts{0, 0, 0, 0, 0, 12, 0}));  // offset 2: count 5
  EXPECT_EQ(ac_stack_add_ready(0, l.e, &a), 1);
  EXPECT_EQ(counts_of(l.e[1]), (Counts{12, 0, 0, 0, 0, 12, 0}));
  EXPECT_EQ(describe(l.e), "J7 C24");
  // A member without aircraft, or none at all, has nothing to place. That counts as done and gives
  // 1, even though the list does not change.
  AF_MEMBER empty = member(-1, 0);
  EXPECT_EQ(ac_stack_add_landed(0, l.e, &empty), 1);
  EXPECT_EQ(ac_stack_add_ready(0, l.e, nullptr), 1);
  EXPECT_EQ(describe(l.e), "J7 C24");

  // Type 19 takes the place of type 2, which leaves the list full and without the type that is
  // about to land.
  for (int i = 0; i < AC_STACK_MAX; ++i) l.e[i] = entry(i == 2 ? 19 : i, {1});
  const std::string full = describe(l.e);
  AF_MEMBER b = member(2, 3);
  EXPECT_EQ(ac_stack_add_landed(0, l.e, &b), 0);
  EXPECT_EQ(ac_stack_add_ready(0, l.e, &b), 0);
  EXPECT_EQ(describe(l.e), full);
}

// A landing member's crews join the base's pools by the type's crew group,
// each class capped, and only with the aircrew option on.
TEST_F(AcStackMembers, CrewsReturnToTheBasePoolOfTheirGroup) {
  fx::ac_type(0, 4, 2, 1);  // bomber crews
  BS_DATA& b = bs_data_get(3);
  b.fighter_crew[3] = 10;
  // One short of the cap, so that the 6 returning crews would pass it and must be held to
  // CREW_CAP.
  b.bomber_crew[3] = CREW_CAP - 1;
  AF_MEMBER fighters = member(1, 5), bombers = member(4, 6);
  campaign().level.aircrew = 0;
  bs_pilot_return(0, &fighters, 3);
  EXPECT_EQ(+b.fighter_crew[3], 10);
  campaign().level.aircrew = 1;
  bs_pilot_return(0, &fighters, 3);
  bs_pilot_return(0, &bombers, 3);
  EXPECT_EQ(+b.fighter_crew[3], 15);
  EXPECT_EQ(+b.bomber_crew[3], CREW_CAP);
  EXPECT_EQ(+b.fighter_crew[0] + b.bomber_crew[0], 0);
}

class AcLanding : public AcStacks {
 protected:
  // One ship of each kind, since the kind decides which categories may land.
  enum { CARRIER_SHIP = 10, WARSHIP = 11, SUB = 12, MERCHANT = 960 };
  void SetUp() override {
    AcStacks::SetUp();
    // The last argument is the number of aircraft the class can carry: 60 for the carrier, 3 for
    // the cruiser, none for the destroyer and the transport.
    fx::ship_class(0, 1, TYPE_CARRIER, 120, 28, 60);
    fx::ship_class(0, 2, TYPE_AVIATION_CRUISER, 60, 33, 3);
    fx::ship_class(0, 3, TYPE_DESTROYER, 30, 35, 0);
    fx::ship_class(0, 4, TYPE_TRANSPORT, 20, 14, 0);
    fx::subm_class(0, 0, 40, 18, 1);
    fx::subm_class(0, 1, 40, 18, 0);
    fx::ship(0, CARRIER_SHIP, KIND_CARRIER, 1);
    fx::ship(0, WARSHIP, KIND_WARSHIP, 2);
    fx::ship(0, SUB, KIND_SUBMARINE, 0);
    fx::ship(0, MERCHANT, KIND_MERCHANT, 4);
    // Each type gets its own number as category, so a case can use one number both for the check
    // and for the member that lands.
    for (int cat = 0; cat < 13; ++cat) fx::ac_type(0, cat, cat, 0);
    fx::ac_type(1, 8, 8, 0);
  }
};

TEST_F(AcLanding, CategoryAndDamageRulesByShipKind) {
  const std::string sub = "この機種は潜水艦に着艦できません。";
  const std::string war = "この機種は戦闘艦に着艦できません。";
  const std::string car = "この機種は空母に着艦できません。";
  const std::string dmg = "中破以上の損害の艦船には着艦できません。";
  struct Case {
    int ship;
    int category;
    int state;
    int result;
    std::string text;
  };
  // The carrier turns away categories 0 and 8, the warship takes 8 but not 2, the submarine 9 but
  // not 8, and the merchant takes 0 and 10. Light damage still allows a landing; medium damage is
  // where it stops.
  const Case cases[] = {
      {WARSHIP, 2, ST_INTACT, -1, war},   {WARSHIP, 8, ST_INTACT, 0, ""},
      {SUB, 8, ST_INTACT, -1, sub},       {SUB, 9, ST_INTACT, 0, ""},
      {CARRIER_SHIP, 2, ST_INTACT, 0, ""}, {CARRIER_SHIP, 5, ST_INTACT, 0, ""},
      {CARRIER_SHIP, 7, ST_INTACT, 0, ""}, {CARRIER_SHIP, 12, ST_INTACT, 0, ""},
      {CARRIER_SHIP, 0, ST_INTACT, -1, car}, {CARRIER_SHIP, 8, ST_INTACT, -1, car},
      {MERCHANT, 0, ST_INTACT, 0, ""},    {MERCHANT, 10, ST_INTACT, 0, ""},
      {CARRIER_SHIP, 2, ST_LIGHT, 0, ""}, {CARRIER_SHIP, 2, ST_MEDIUM, -1, dmg},
      {WARSHIP, 8, ST_HEAVY, -1, dmg},
      {WARSHIP, 2, ST_HEAVY, -1, war},  // the category is told first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ship << " cat " << c.category << " st " << c.state);
    ship_data_get(0, c.ship).set_STATE(c.state);
    // A landing in an earlier case may have left aircraft aboard, which would upset the count of 3
    // expected below.
    for (auto& e : ship_data_get(0, c.ship).ac) ac_stack_clear(e);
    dialogs_.clear();
    EXPECT_EQ(af_land_chk(c.ship, c.category, 0, 1), c.result);
    const std::vector<std::string> want =
        c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text};
    EXPECT_EQ(box_texts(), want);

    dialogs_.clear();
    AF_MEMBER m[] = {member(c.category, 5)};
    // The landing applies the same rules as the check and shows the same message once by itself.
    // Success moves 3 of the 5 aircraft aboard, a refusal leaves all 5 with the member.
    EXPECT_EQ(af_land_ship(c.ship, 0, m, 3, 0), c.result);
    EXPECT_EQ(box_texts(), want);
    const SHIP_DATA& sh = ship_data_get(0, c.ship);
    EXPECT_EQ(+m[0].total, c.result == 0 ? 2 : 5);
    EXPECT_EQ(ac_stack_total(sh.ac), c.result == 0 ? 3 : 0);
  }
}

TEST_F(AcLanding, QuietForTheComputerSideAndWithoutShow) {
  // The second side needs its own ship, class and type, because the records are looked up by side.
  ship_data_get(1, WARSHIP) = ship_data_get(0, WARSHIP);
  fx::ship_class(1, 2, TYPE_AVIATION_CRUISER, 60, 33, 3);
  fx::ac_type(1, 2, 2, 0);
  EXPECT_EQ(af_land_chk(WARSHIP, 2, 1, 1), -1);
  EXPECT_EQ(af_land_chk(WARSHIP, 2, 0, 0), -1);
  AF_MEMBER m[] = {member(2, 5)};
  EXPECT_EQ(af_land_ship(WARSHIP, 0, m, 5, 1), -1);
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(AcLanding, LandingJoinsTheTypeOrTakesAFreeEntryUpToSixteenTypes) {
  SHIP_DATA& sh = ship_data_get(0, MERCHANT);
  // Sixteen types fill the ship. One entry is then replaced by type 4, so that type 4 can still
  // join while type 5 would be a seventeenth.
  for (int i = 0; i < AC_STACK_MAX; ++i) sh.ac[i] = entry(20 + i, {1});
  sh.ac[3] = entry(4, {2});
  fx::ac_type(0, 4, 4, 0);
  ac_type_get(0, 4).set_ready_offset(1);
  AF_MEMBER m[] = {member(4, 3), member(5, 2)};
  EXPECT_EQ(af_land_ship(MERCHANT, 0, m, 3, 0), 0);  // joins its type, into count 4
  EXPECT_EQ(counts_of(sh.ac[3]), (Counts{2, 0, 0, 0, 3, 0, 0}));
  EXPECT_EQ(+m[0].type, -1);  // the member is used up
  EXPECT_EQ(+m[0].total, 0);

  EXPECT_EQ(af_land_chk(MERCHANT, 5, 0, 1), -1);
  EXPECT_EQ(af_land_ship(MERCHANT, 1, m, 2, 0), -1);
  EXPECT_EQ(box_texts(), (std::vector<std::string>{"１６機種以上着艦できません。",
                                                   "１６機種以上着艦できません。"}));
  EXPECT_EQ(+m[1].total, 2);

  // Packing removes this entry and moves the eight after it up by one, which frees index 15 for
  // type 5.
  sh.ac[7] = entry(27, {0});  // a stack without aircraft is a free entry
  EXPECT_EQ(af_land_chk(MERCHANT, 5, 0, 1), 0);
  EXPECT_EQ(af_land_ship(MERCHANT, 1, m, 2, 0), 0);
  EXPECT_EQ(ac_stack_find(5, sh.ac), 15);  // packed, then the last entry
}

TEST_F(AcLanding, AMemberNeverLandsMoreThanItHas) {
  // Asks for 10 out of 4: the number is held to what the member has, which uses the member up.
  AF_MEMBER m[] = {member(2, 4)};
  EXPECT_EQ(af_land_ship(CARRIER_SHIP, 0, m, 10, 0), 0);
  EXPECT_EQ(ac_stack_total(ship_data_get(0, CARRIER_SHIP).ac), 4);
  EXPECT_EQ(+m[0].total, 0);
  EXPECT_EQ(+m[0].type, -1);
}

// The result is 1 when the ship cannot take another aircraft, so a carrier that is exactly full
// already counts as full. Aircraft not yet ready take up room like the ready ones.
TEST_F(AcLanding, CarryCheck) {
  EXPECT_EQ(carry_check(CARRIER_SHIP), 0);
  ship_data_get(0, CARRIER_SHIP).ac[0] = entry(2, {59});
  EXPECT_EQ(carry_check(CARRIER_SHIP), 0);
  ship_data_get(0, CARRIER_SHIP).ac[1] = entry(5, {0, 0, 0, 1});
  EXPECT_EQ(carry_check(CARRIER_SHIP), 1);  // 60 aboard, capacity 60
  EXPECT_EQ(carry_check(SUB), 0);           // submarine capacity from its class
  ship_data_get(0, SUB).set_STATE(ST_MEDIUM);
  // Nothing is aboard and the class carries one plane, so the damage alone makes this 1.
  EXPECT_EQ(carry_check(SUB), 1);
  EXPECT_EQ(carry_check(MERCHANT), 1);  // no capacity at all
  EXPECT_TRUE(box_texts().empty());
  EXPECT_EQ(carry_check(500), 1);  // empty slot
  // An ASSERT, because the lines below read entry 0 of the log and need it to exist.
  ASSERT_EQ(platform::message_box_log().size(), 1u);
  EXPECT_EQ(platform::message_box_log()[0].text, "jap_ship[500].type == NG");
  EXPECT_EQ(platform::message_box_log()[0].caption, "carry_check()");
}

TEST_F(AcLanding, FleetCountsAndLandingDecks) {
  fx::ship(0, 13, KIND_WARSHIP, 3);  // a destroyer carries nothing
  fx::ship(0, 14, KIND_CARRIER, 1, ST_MEDIUM);
  ship_data_get(0, CARRIER_SHIP).ac[0] = entry(2, {20, 1});
  ship_data_get(0, WARSHIP).ac[0] = entry(8, {2});
  ship_data_get(0, 14).ac[0] = entry(2, {7});
  TF_DATA& f = fx::fleet(0, 3);
  for (int s : {13, 14}) tf_ins(3, s, 0);
  int sum = -1, n = -1;
  // The damaged carrier's 7 aircraft count, although no aircraft can land on it.
  EXPECT_EQ(tf_aircraft_count(0, 3, &sum, &n), 1);
  EXPECT_EQ(sum, 7);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(tf_landing_kinds(0, 3), 0);  // the only carrier is damaged
  for (int s : {CARRIER_SHIP, WARSHIP}) tf_ins(3, s, 0);
  // Either result pointer may be null when the caller wants only the other number. The sum is 7 +
  // 21 + 2 = 30.
  EXPECT_EQ(tf_aircraft_count(0, 3, &sum, nullptr), 1);
  EXPECT_EQ(sum, 30);
  EXPECT_EQ(tf_aircraft_count(0, 3, nullptr, &n), 1);
  EXPECT_EQ(n, 3);
  // The result is a set of bits: 1 for a carrier deck, 2 for a warship and, further down, 4 for a
  // submarine. A ship with medium damage adds no bit.
  EXPECT_EQ(tf_landing_kinds(0, 3), 3);
  ship_data_get(0, CARRIER_SHIP).set_STATE(ST_LIGHT);
  ship_data_get(0, WARSHIP).set_STATE(ST_MEDIUM);
  EXPECT_EQ(tf_landing_kinds(0, 3), 1);
  (void)f;

  fx::ship(0, 15, KIND_SUBMARINE, 1);  // a class without planes
  fx::subfleet(0, 2);
  sf_ins(2, 15, 0);
  EXPECT_EQ(sf_landing_kinds(0, 2), 0);
  sf_ins(2, SUB, 0);
  ship_data_get(0, SUB).ac[0] = entry(9, {1});
  EXPECT_EQ(sf_landing_kinds(0, 2), 4);
  EXPECT_EQ(sf_aircraft_count(0, 2, &sum, &n), 1);
  EXPECT_EQ(sum, 1);
  EXPECT_EQ(n, 1);
}

}  // namespace
