// The field-by-field comparison of the campaign tables: a difference is
// named by its table, indices and field, a packed word by its bit fields,
// a name by its text.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "campaign_state.h"
#include "table_diff.h"

namespace {

TEST(TableDiff, NamesTableIndicesAndFields) {
  const tablediff::Layout layout;
  ASSERT_TRUE(layout.ok()) << layout.error();
  auto a = std::make_unique<CampaignTables>();
  std::memset(static_cast<void*>(a.get()), 0, sizeof *a);
  auto b = std::make_unique<CampaignTables>(*a);
  EXPECT_TRUE(layout.compare("CampaignTables", a.get(), b.get()).empty());
  b->ship[1][17].set_STATE(ST_HEAVY);
  b->ship[1][17].flags |= 1u << 13;  // a bit no field names
  std::strcpy(b->tf[0][3].name, "第二艦隊");
  b->base[12].scout[4].radius = -1;
  b->scn_no = 5;
  std::vector<std::string> told;
  for (const auto& d : layout.compare("CampaignTables", a.get(), b.get())) told.push_back(d.text);
  const std::vector<std::string> want = {
      "ship[1][17].STATE: 0 -> 3",
      "ship[1][17].flags: 0 -> 8192",
      "base[12].scout[4].radius: 0 -> -1",
      "tf[0][3].name: \"\" -> \"第二艦隊\"",
      "scn_no: 0 -> 5",
  };
  EXPECT_EQ(told, want);
}

}  // namespace
