// The linked record list: id reuse, lookups by id and by position, and the
// view over a chain kept elsewhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hlist.h"
#include "platform/host.h"

namespace {

struct Rec {
  std::int32_t a;
  std::int16_t b;
  char tag[12];
};

Rec rec(int a) {
  Rec r{};
  r.a = a;
  r.b = static_cast<std::int16_t>(-a);
  std::snprintf(r.tag, sizeof r.tag, "r%d", a % 1000);
  return r;
}

std::vector<int> ids_of(const ClsHList& list) {
  std::vector<int> ids;
  const HLIST_NODE* prev = nullptr;
  for (const HLIST_NODE* n = list.GetHead(); n; n = n->next) {
    EXPECT_EQ(n->prev, prev) << "back link of id " << n->id;
    ids.push_back(n->id);
    prev = n;
  }
  return ids;
}

// A view whose chain head lives in a variable outside the list, as the
// program-wide list of land transports does.
struct ExternalHead {
  HLIST_NODE* head = nullptr;
  int notifications = 0;
};

class ViewList : public ClsHList {
 public:
  explicit ViewList(ExternalHead& h) : ClsHList(h.head, sizeof(Rec)), h_(h) {}

 protected:
  void HeadChanged(HLIST_NODE* head) override {
    h_.head = head;
    ++h_.notifications;
  }

 private:
  ExternalHead& h_;
};

}  // namespace

// Each case: how many records to add first, which ids to delete, then how
// many to add again; the ids handed out by the second round and the final
// chain.
TEST(HList, NewRecordsTakeTheSmallestFreeId) {
  struct Case {
    int first_adds;
    std::vector<int> deletes;
    int second_adds;
    std::vector<int> new_ids;
    std::vector<int> chain;
  } cases[] = {
      {3, {}, 0, {}, {0, 1, 2}},
      {3, {1}, 1, {1}, {0, 1, 2}},
      {3, {0}, 1, {0}, {0, 1, 2}},
      {3, {2}, 1, {2}, {0, 1, 2}},
      {5, {1, 3}, 3, {1, 3, 5}, {0, 1, 2, 3, 4, 5}},
      {4, {0, 1}, 2, {0, 1}, {0, 1, 2, 3}},
      {2, {0, 1}, 2, {0, 1}, {0, 1}},
      {6, {2, 3, 4}, 1, {2}, {0, 1, 2, 5}},
  };
  for (const Case& c : cases) {
    ClsHList list(sizeof(Rec));
    for (int i = 0; i < c.first_adds; ++i) {
      Rec r = rec(i);
      ASSERT_EQ(list.AddData(&r), i);
    }
    for (int id : c.deletes) EXPECT_EQ(list.DeleteData(id, 1), 1) << id;
    std::vector<int> got;
    for (int i = 0; i < c.second_adds; ++i) {
      Rec r = rec(100 + i);
      got.push_back(list.AddData(&r));
    }
    EXPECT_EQ(got, c.new_ids);
    EXPECT_EQ(ids_of(list), c.chain);
  }
}

TEST(HList, ReusedIdSitsBetweenItsNeighbours) {
  ClsHList list(sizeof(Rec));
  for (int i = 0; i < 3; ++i) {
    Rec r = rec(i);
    list.AddData(&r);
  }
  ASSERT_EQ(list.DeleteData(1, 1), 1);
  Rec r = rec(42);
  ASSERT_EQ(list.AddData(&r), 1);
  // Position 1 is the new record, between ids 0 and 2.
  Rec out{};
  ASSERT_EQ(list.GetData(1, 0, &out), 1);
  EXPECT_EQ(out.a, 42);
  EXPECT_STREQ(out.tag, "r42");
  EXPECT_EQ(list.GetId(0), 0);
  EXPECT_EQ(list.GetId(1), 1);
  EXPECT_EQ(list.GetId(2), 2);
  EXPECT_EQ(list.GetId(3), -1);
  EXPECT_EQ(list.GetId(-1), -1);
}

TEST(HList, LookupsByIdAndByPosition) {
  ClsHList list(sizeof(Rec));
  for (int i = 0; i < 4; ++i) {
    Rec r = rec(i * 10);
    list.AddData(&r);
  }
  list.DeleteData(0, 1);  // ids 1, 2, 3 at positions 0, 1, 2

  Rec out{};
  ASSERT_EQ(list.GetData(2, 1, &out), 1);
  EXPECT_EQ(out.a, 20);
  ASSERT_EQ(list.GetData(2, 0, &out), 1);
  EXPECT_EQ(out.a, 30);

  // Absent keys leave the destination untouched.
  const Rec marker = rec(7);
  struct Miss {
    int key, by_id;
  } misses[] = {{0, 1}, {9, 1}, {3, 0}, {5, 0}, {-1, 0}};
  for (const Miss& m : misses) {
    Rec dest = marker;
    EXPECT_EQ(list.GetData(m.key, m.by_id, &dest), 0) << m.key << "/" << m.by_id;
    EXPECT_EQ(std::memcmp(&dest, &marker, sizeof dest), 0);
    EXPECT_EQ(list.SetData(m.key, m.by_id, &marker), 0);
    EXPECT_EQ(list.DeleteData(m.key, m.by_id), 0);
  }
  EXPECT_EQ(list.GetData(1, 1, nullptr), 0);
  EXPECT_EQ(list.SetData(1, 1, nullptr), 0);

  // Any flag but 1 means by position.
  EXPECT_EQ(list.FindNode(1, 2), list.FindNode(1, 0));
  EXPECT_EQ(list.FindNode(1, 2)->id, 2);

  Rec changed = rec(99);
  ASSERT_EQ(list.SetData(3, 1, &changed), 1);
  ASSERT_EQ(list.GetData(2, 0, &out), 1);
  EXPECT_EQ(out.a, 99);

  ASSERT_EQ(list.DeleteData(1, 0), 1);  // position 1 = id 2
  EXPECT_EQ(ids_of(list), (std::vector<int>{1, 3}));
}

TEST(HList, StoresCopiesOfTheRecords) {
  ClsHList list(sizeof(Rec));
  Rec r = rec(5);
  list.AddData(&r);
  r.a = 6;  // changing the caller's record afterwards changes nothing stored
  Rec out{};
  list.GetData(0, 1, &out);
  EXPECT_EQ(out.a, 5);
  out.a = 8;
  list.GetData(0, 1, &r);
  EXPECT_EQ(r.a, 5);

  // Without a source the new record is zeros.
  ASSERT_EQ(list.AddData(nullptr), 1);
  list.GetData(1, 1, &out);
  EXPECT_EQ(out.a, 0);
  EXPECT_EQ(out.tag[0], 0);
}

TEST(HList, ClearEmptiesTheListAndIdsStartAgain) {
  ClsHList list(sizeof(Rec));
  for (int i = 0; i < 3; ++i) list.AddData(nullptr);
  list.Clear();
  EXPECT_EQ(list.GetHead(), nullptr);
  EXPECT_EQ(list.GetId(0), -1);
  EXPECT_EQ(list.AddData(nullptr), 0);
}

TEST(HList, ViewReportsEveryHeadChangeAndLeavesTheChainAlive) {
  ExternalHead ext;
  {
    ViewList view(ext);
    for (int i = 0; i < 3; ++i) {
      Rec r = rec(i);
      view.AddData(&r);
    }
    // Only the first add moved the head.
    EXPECT_EQ(ext.notifications, 1);
    EXPECT_EQ(ext.head, view.GetHead());
  }
  // The view is gone; the chain and its records are not.
  ASSERT_NE(ext.head, nullptr);
  {
    ViewList view(ext);
    EXPECT_EQ(ids_of(view), (std::vector<int>{0, 1, 2}));
    Rec out{};
    ASSERT_EQ(view.GetData(2, 1, &out), 1);
    EXPECT_STREQ(out.tag, "r2");

    view.DeleteData(1, 1);  // not the head: no notification
    EXPECT_EQ(ext.notifications, 1);
    view.DeleteData(0, 1);  // the head: id 2 leads now
    EXPECT_EQ(ext.notifications, 2);
    EXPECT_EQ(ext.head->id, 2);
    EXPECT_EQ(ext.head->prev, nullptr);
    EXPECT_EQ(view.AddData(nullptr), 0);  // id 0 becomes the head again
    EXPECT_EQ(ext.notifications, 3);
    EXPECT_EQ(ext.head->id, 0);
    view.Clear();
    EXPECT_EQ(ext.notifications, 4);
    EXPECT_EQ(ext.head, nullptr);
  }
}

TEST(HList, NodeWithoutRecordReadsAsZeros) {
  // A hand-built chain whose node lost its record.
  HLIST_NODE* node = static_cast<HLIST_NODE*>(std::calloc(1, sizeof(HLIST_NODE)));
  node->id = 4;
  ExternalHead ext;
  ext.head = node;
  ViewList view(ext);
  platform::debug_log_clear();
  Rec dest = rec(3);
  EXPECT_EQ(view.GetData(4, 1, &dest), 0);
  Rec zero{};
  EXPECT_EQ(std::memcmp(&dest, &zero, sizeof dest), 0);
  ASSERT_FALSE(platform::debug_log().empty());
  EXPECT_EQ(platform::debug_log().back(), "Error:no lpData Address \n");
  EXPECT_EQ(view.SetData(4, 1, &dest), 0);
  view.Clear();  // frees the hand-built node too
  EXPECT_EQ(ext.head, nullptr);
}
