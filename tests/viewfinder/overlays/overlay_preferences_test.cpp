#include "viewfinder/overlays/overlay_preferences.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/context/sky_body_positions.h"
#include "platform/core/microtask_queue.h"
#include "support/scoped_port_fill.h"
#include "viewfinder/overlays/ports.h"

namespace orvane::viewfinder {
namespace {

TEST(OverlayPreferences, SettersStoreSaveAndNotifyCloudModelAlsoMovesTheSky) {
  OverlayPreferences preferences;
  common::SkyBodyPositions positions(base::DateTime::utc(2024, 6, 1, 12), 48, 11);
  std::vector<CloudOverlayModel> persistedClouds;
  orvane::testing::ScopedPortFill fill(overlayPrefsStorePort, [&](OverlayPrefsStorePort& port) {
    port.persistOverlayPrefs = [&](const OverlayPreferences& saved) { persistedClouds.push_back(saved.cloudModel); };
  });
  int preferenceNotices = 0, skyNotices = 0;
  auto h1 = preferences.addListener([&] { ++preferenceNotices; });
  auto h2 = positions.addListener([&] { ++skyNotices; });

  setCompositionGrid(preferences, CompositionGridMode::goldenRatio);
  platform::drainMicrotasks();
  EXPECT_EQ(preferences.compositionGrid, CompositionGridMode::goldenRatio);
  EXPECT_EQ(preferenceNotices, 1);
  EXPECT_EQ(skyNotices, 0) << "the grid leaves the sky alone";

  setCloudOverlayModel(preferences, CloudOverlayModel::ecmwf, positions);
  platform::drainMicrotasks();
  EXPECT_EQ(preferences.cloudModel, CloudOverlayModel::ecmwf);
  EXPECT_EQ(preferenceNotices, 2);
  EXPECT_EQ(skyNotices, 1);
  EXPECT_EQ(persistedClouds, (std::vector{CloudOverlayModel::off, CloudOverlayModel::ecmwf}));
}

TEST(OverlayPreferences, WithoutTheStoreAChangeStillNotifies) {
  OverlayPreferences preferences;
  orvane::testing::ScopedPortFill fill(overlayPrefsStorePort, [](OverlayPrefsStorePort& port) { port = {}; });
  int notices = 0;
  auto handle = preferences.addListener([&] { ++notices; });
  setCompositionGrid(preferences, CompositionGridMode::third);
  platform::drainMicrotasks();
  EXPECT_EQ(notices, 1);
}

}  // namespace
}  // namespace orvane::viewfinder
