/*
 * Checks that clearing the home selections also empties the shared satellite pass path and leaves
 * no pin kind selected.
 */
#include "home/page/home_back_order.h"

#include <gtest/gtest.h>

#include <memory>

#include "aerospace/station_transits/pass_sky_path_notifier.h"
#include "map/state/home_map_camera_state.h"

namespace orvane::home {
namespace {

TEST(ClearHomeSelections, EmptiesThePassSkyPathWithTheOtherSelections) {
  // An empty path is enough, since the check is for a null pointer.
  aerospace::passSkyPathNotifier().setValue(std::make_shared<const aerospace::SatellitePassSkyPath>());
  clearHomeSelections();
  EXPECT_EQ(aerospace::passSkyPathNotifier().value(), nullptr);
  EXPECT_FALSE(map::homeMapCameraState().selectedPinKind.value().has_value());
}

}  // namespace
}  // namespace orvane::home
