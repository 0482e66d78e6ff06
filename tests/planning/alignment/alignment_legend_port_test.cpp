/*
 * Checks that filling the map legend's port gives it a restart function which advances the
 * alignment state's generation by exactly one. The port is global, so the fixture fills it before
 * the test and clears it afterwards.
 */
#include "planning/alignment/alignment_tab_registration.h"

#include <gtest/gtest.h>

#include "map/legend/ports.h"
#include "planning/alignment/alignment_state.h"

namespace orvane::planning {
namespace {

class AlignmentLegendPortTest : public ::testing::Test {
 protected:
  void SetUp() override { fillAlignmentLegendPort(); }
  void TearDown() override { map::mapLegendFeaturesPort.clear(); }
};

TEST_F(AlignmentLegendPortTest, TheCameraHeightResetRestartsTheAlignmentSearch) {
  ASSERT_TRUE(map::mapLegendFeaturesPort.get().restartAlignmentSearch);
  const auto generation = alignmentState().generation;
  map::mapLegendFeaturesPort.get().restartAlignmentSearch();
  EXPECT_EQ(alignmentState().generation, generation + 1);
}

}  // namespace
}  // namespace orvane::planning
