/*
 * Publishes lists of camera marker records and counts the notices from the shared link that
 * receives them. The first record is the one published, an empty list clears the link, and
 * publishing an equal value again gives no notice.
 */
#include "geodata/elevation/camera_elevation_candidate.h"

#include <gtest/gtest.h>

namespace orvane::geodata {
namespace {

TEST(CameraElevationCandidate, PublishesTheFirstRecordAndNotifiesOnlyOnChange) {
  auto& notifier = common::CameraPinGroundState::instance().cameraMarkerLink;
  // The link is shared state, so it is cleared before the listener is added. A value left there
  // would make the first empty publish count as a change.
  notifier.setValue(std::nullopt);
  int notices = 0;
  const auto handle = notifier.addListener([&] { ++notices; });
  publishCameraElevationCandidate({});
  publishCameraElevationCandidate({});
  EXPECT_EQ(notices, 0);
  const common::CameraMarkerLink roof{"Tower", 42.0, false, 3.0};
  const common::CameraMarkerLink other{"Hut", 3.0, true, 9.0};
  publishCameraElevationCandidate({roof, other});
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(notifier.value(), roof);
  publishCameraElevationCandidate({roof});
  EXPECT_EQ(notices, 1);
  publishCameraElevationCandidate({});
  publishCameraElevationCandidate({});
  EXPECT_EQ(notices, 2);
  EXPECT_FALSE(notifier.value());
}

}  // namespace
}  // namespace orvane::geodata
