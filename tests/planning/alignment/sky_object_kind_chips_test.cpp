/*
 * Builds a row of four chips with the second one selected, reads the selection back, then clicks
 * two others. A tap comes out through the callback given to the constructor, as a zero-based
 * index. The end paints the row for a snapshot.
 */
#include "planning/alignment/ui/sky_object_kind_chips.h"

#include <gtest/gtest.h>

#include <QPalette>

#include "common/widgets/view_test_support.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

TEST(SkyObjectKindChips, TheSelectedChipIsMarkedAndATapReportsItsIndex) {
  std::vector<int> tapped;
  SkyObjectKindChips chips({"Planets", "Stars", "Deep sky", "Milky Way"}, 1, [&](int i) { tapped.push_back(i); });
  ASSERT_EQ(chips.chips().size(), 4u);
  std::vector<bool> selected;
  for (SkyObjectKindChip* chip : chips.chips()) selected.push_back(chip->isSelected());
  EXPECT_EQ(selected, (std::vector<bool>{false, true, false, false}));
  chips.chips()[3]->click();
  chips.chips()[0]->click();
  EXPECT_EQ(tapped, (std::vector<int>{3, 0}));
  QPalette palette = chips.palette();
  // Auto-fill paints with the palette's Window role, so the surface colour goes there before the
  // row is grabbed.
  palette.setColor(QPalette::Window, platform::ui::Theme::of(&chips).colors().surface);
  chips.setPalette(palette);
  chips.setAutoFillBackground(true);
  chips.resize(420, chips.height());
  chips.show();
  EXPECT_TRUE(chips.grab().save(common::testing::snapshotDir() + "/sky_object_kind_chips.png"));
}

}  // namespace
}  // namespace orvane::planning
