#include "viewfinder/overlays/overlay_preferences.h"

#include <gtest/gtest.h>

#include <functional>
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

// A shot preview draws the Sun and Moon as pictures without aircraft or
// rockets, and leaves the settings as it found them, each change saved.
TEST(OverlayPreferences, AShotPreviewSwitchesTheThreeOverlaysAndPutsThemBack) {
  struct Saved {
    CelestialBodyMode bodies;
    AirplaneOverlayMode aircraft;
    bool rockets;
    bool operator==(const Saved&) const = default;
  };
  std::vector<Saved> saved;
  orvane::testing::ScopedPortFill fill(overlayPrefsStorePort, [&](OverlayPrefsStorePort& port) {
    port.persistOverlayPrefs = [&](const OverlayPreferences& p) {
      saved.push_back({p.celestialBodyMode, p.aircraftMode, p.showRockets});
    };
  });
  struct Case {
    CelestialBodyMode bodies;
    AirplaneOverlayMode aircraft;
    bool rockets;
  };
  const Case cases[] = {{CelestialBodyMode::off, AirplaneOverlayMode::transits, true},
                        {CelestialBodyMode::realImage, AirplaneOverlayMode::off, false}};
  for (const Case& c : cases) {
    OverlayPreferences preferences;
    preferences.celestialBodyMode = c.bodies;
    preferences.aircraftMode = c.aircraft;
    preferences.showRockets = c.rockets;
    saved.clear();
    const std::function<void()> restore = holdShotPreviewOverlays(preferences);
    const Saved during{CelestialBodyMode::realImage, AirplaneOverlayMode::off, false};
    EXPECT_EQ(saved, (std::vector<Saved>{{c.bodies, AirplaneOverlayMode::off, c.rockets}, during}));
    restore();
    EXPECT_EQ(preferences.celestialBodyMode, c.bodies);
    EXPECT_EQ(preferences.aircraftMode, c.aircraft);
    EXPECT_EQ(preferences.showRockets, c.rockets);
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved.back(), (Saved{c.bodies, c.aircraft, c.rockets})) << "the last save holds all three restored";
  }
}

}  // namespace
}  // namespace orvane::viewfinder

namespace orvane::viewfinder {
namespace {

TEST(OverlayPreferences, ToggleOverlayFlagFlipsOneOnOffItemAndSaves) {
  OverlayPreferences preferences;
  int saves = 0;
  orvane::testing::ScopedPortFill fill(overlayPrefsStorePort, [&](OverlayPrefsStorePort& port) {
    port.persistOverlayPrefs = [&](const OverlayPreferences&) { ++saves; };
  });
  EXPECT_TRUE(toggleOverlayFlag(preferences, "stations"));
  EXPECT_TRUE(preferences.showStations);
  EXPECT_FALSE(preferences.showRockets);
  EXPECT_TRUE(toggleOverlayFlag(preferences, "stations"));
  EXPECT_FALSE(preferences.showStations);
  EXPECT_TRUE(toggleOverlayFlag(preferences, "rockets"));
  EXPECT_TRUE(preferences.showRockets);
  EXPECT_EQ(saves, 3);
  EXPECT_FALSE(toggleOverlayFlag(preferences, "grid")) << "not an on/off item";
  EXPECT_EQ(saves, 3);
}

}  // namespace
}  // namespace orvane::viewfinder
