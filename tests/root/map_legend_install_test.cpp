/*
 * Installs the map legend's ports for each test and clears the features port afterwards, then
 * checks that the port's restart call reaches the alignment state.
 */
#include "map/legend/ports.h"
#include "root/startup/install_map_legend.h"

#include <gtest/gtest.h>

#include "planning/alignment/alignment_state.h"

namespace orvane::root {
namespace {

class MapLegendInstallTest : public ::testing::Test {
 protected:
  void SetUp() override { installMapLegendPorts(); }
  void TearDown() override { map::mapLegendFeaturesPort.clear(); }
};

TEST_F(MapLegendInstallTest, TheCameraHeightResetRestartsTheAlignmentSearch) {
  ASSERT_TRUE(map::mapLegendFeaturesPort.get().restartAlignmentSearch);
  // The count is compared with its earlier value, so any starting generation will do.
  const auto generation = planning::alignmentState().generation;
  map::mapLegendFeaturesPort.get().restartAlignmentSearch();
  EXPECT_EQ(planning::alignmentState().generation, generation + 1);
}

}  // namespace
}  // namespace orvane::root
