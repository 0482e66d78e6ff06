/*
 * Checks that a newly selected aircraft or sky target switches its overlay item on once, and only
 * while the viewfinder is shown. Holders backs the watcher with three notifiers, so each change of
 * a value makes it compare the current selection with the one it remembers and, for a new one,
 * call a callback that counts. Sky targets are compared by a string key, whose form the first test
 * fixes.
 */
#include "home/shell/overlay_selection_watcher.h"

#include <gtest/gtest.h>

#include "platform/core/value_notifier.h"

namespace orvane::home {
namespace {

TEST(OverlaySelectionWatcher, SkyTargetKeysPreferTransits) {
  const auto t = base::DateTime::fromMillisecondsSinceEpoch(1714564800123, true);
  // The key is built from the kind, the name without its trailing tag, and the time in
  // milliseconds: "ISS (OEM)" becomes "ISS" before the time is added.
  EXPECT_EQ(skyTargetKey(SkyTargetSelection{"ISS (OEM)", t}, std::nullopt), "transit:ISS@1714564800123");
  EXPECT_EQ(skyTargetKey(SkyTargetSelection{"CSS (TLE)", t}, SkyTargetSelection{"25544", t}),
            "transit:CSS@1714564800123")
      << "with transits, a selected pass does not change the key";
  EXPECT_EQ(skyTargetKey(SkyTargetSelection{"HST (TLE) b", t}, std::nullopt), "transit:HST (TLE) b@1714564800123")
      << "only a trailing tag goes";
  EXPECT_EQ(skyTargetKey(std::nullopt, SkyTargetSelection{"25544", t}), "pass:25544@1714564800123");
  EXPECT_EQ(skyTargetKey(std::nullopt, std::nullopt), std::nullopt);
}

struct Holders {
  platform::ValueNotifier<bool> shown{false};
  platform::ValueNotifier<std::optional<std::string>> aircraft;
  platform::ValueNotifier<std::optional<std::string>> key;
  int aircraftOn = 0, satelliteOn = 0;
  // The callbacks and the watched list point into this object, so it has to outlive the watcher.
  // The tests declare it first for that reason.
  OverlaySelectionWatcher::Sources sources() {
    return {.viewfinderShown = [this] { return shown.value(); },
            .aircraftId = [this] { return aircraft.value(); },
            .skyTargetKey = [this] { return key.value(); },
            .watched = {&shown, &aircraft, &key},
            .showAircraftItem = [this] { ++aircraftOn; },
            .showSatelliteItem = [this] { ++satelliteOn; }};
  }
};

TEST(OverlaySelectionWatcher, ANewAircraftSwitchesItsItemOnOnce) {
  Holders h;
  h.shown.setValue(true);
  OverlaySelectionWatcher watcher(h.sources());
  h.aircraft.setValue("a1b2c3");
  EXPECT_EQ(h.aircraftOn, 1);
  h.aircraft.setValue("a1b2c3");
  // Hiding and showing runs the watcher again, but the remembered id outlasts it, so the count
  // stays at 1.
  h.shown.setValue(false);
  h.shown.setValue(true);
  EXPECT_EQ(h.aircraftOn, 1) << "the same aircraft again does nothing";
  h.aircraft.setValue(std::nullopt);
  EXPECT_FALSE(watcher.rememberedAircraft());
  h.aircraft.setValue("a1b2c3");
  EXPECT_EQ(h.aircraftOn, 2) << "deselected and selected again";
}

TEST(OverlaySelectionWatcher, ASelectionWhileHiddenCountsWhenTheViewfinderShows) {
  Holders h;
  OverlaySelectionWatcher watcher(h.sources());
  h.aircraft.setValue("a1b2c3");
  h.key.setValue("transit:ISS@1");
  // A selection made while hidden must not count as handled, or showing the viewfinder would find
  // nothing new.
  EXPECT_EQ(h.aircraftOn, 0);
  EXPECT_EQ(h.satelliteOn, 0);
  h.shown.setValue(true);
  EXPECT_EQ(h.aircraftOn, 1);
  EXPECT_EQ(h.satelliteOn, 1);
  h.key.setValue("transit:ISS@2");
  EXPECT_EQ(h.satelliteOn, 2) << "a new transit time is a new key";
  h.shown.setValue(false);
  h.key.setValue(std::nullopt);
  EXPECT_FALSE(watcher.rememberedSkyTarget()) << "forgotten while hidden too";
  // This is the key that was switched on last. Had the deselection gone unnoticed while hidden, it
  // would look unchanged and the count would stay at 2.
  h.key.setValue("transit:ISS@2");
  h.shown.setValue(true);
  EXPECT_EQ(h.satelliteOn, 3);
}

TEST(OverlaySelectionWatcher, CreationRunsTheListenerOnce) {
  Holders h;
  h.shown.setValue(true);
  h.key.setValue("pass:25544@5");
  // Nothing changes after this line, so the count of 1 can only come from the constructor looking
  // at the values already set.
  OverlaySelectionWatcher watcher(h.sources());
  EXPECT_EQ(h.satelliteOn, 1);
  EXPECT_EQ(watcher.rememberedSkyTarget(), "pass:25544@5");
}

}  // namespace
}  // namespace orvane::home
