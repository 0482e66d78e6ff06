/*
 * Tests how panorama settings move between the in-memory notifier and the stored keys. A set
 * publishes at once and, unless told otherwise, saves; a save writes only the keys that differ
 * from the last saved or loaded settings. Loading happens once, repairs stored values that do not
 * fit, and gives way to a set made earlier. The store has to be opened by a load before a write
 * takes effect. Each test starts and ends with empty preferences and reset settings, since both
 * are shared by the process.
 */
#include "planning/photo_calculators/panorama/panorama_settings_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

using platform::Preferences;

class PanoramaSettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    Preferences::instance().clear();
    resetPanoramaSettingsForTesting();
  }
  void TearDown() override {
    Preferences::instance().clear();
    resetPanoramaSettingsForTesting();
  }
  static std::vector<std::string> storedKeys() { return Preferences::instance().keys(); }
  static Preferences& store() { return Preferences::instance(); }
};

TEST_F(PanoramaSettingsStore, DefaultsSavedInAFreshRunWriteNothing) {
  // Opens the store without reading the panorama settings. Without it the later save would be
  // dropped and the empty store would prove nothing.
  panoPrefs().load();
  setPanoramaSettings(defaultPanoramaSettings);
  // There is no earlier save to compare with, yet defaults are not written. One field that differs
  // from the defaults is enough to make a first save write the full set.
  savePanoramaSettingsIfChanged();
  EXPECT_TRUE(storedKeys().empty());
}

TEST_F(PanoramaSettingsStore, ASetPublishesAtOnceAndSavesOnlyWhenAsked) {
  panoPrefs().load();
  int notified = 0;
  auto handle = panoramaSettingsNotifier().addListener([&] { ++notified; });
  // The second argument turns saving off, while listeners are still told.
  setPanoramaSettings(defaultPanoramaSettings.copyWith({.centerAz = 33.0}), false);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(panoramaSettingsNotifier().value().centerAz, 33.0);
  EXPECT_TRUE(storedKeys().empty()) << "a gesture in progress does not save";
  setPanoramaSettings(panoramaSettingsNotifier().value(), false);
  EXPECT_EQ(notified, 1) << "an equal value does not notify";
  savePanoramaSettingsIfChanged();
  // Nothing was saved or loaded before, so the first save writes every key
  // (the horizon row is absent: its key is removed).
  EXPECT_EQ(storedKeys().size(), 13u);
  EXPECT_EQ(store().getDouble("pano.centerAz"), 33.0);
  // Emptying the store does not forget what was last saved. The next set therefore writes only the
  // field that changed, and the store shows exactly that key.
  store().clear();
  setPanoramaSettings(panoramaSettingsNotifier().value().copyWith({.centerEl = 5.0}));
  // Saving is the default when the second argument is left out.
  EXPECT_EQ(storedKeys(), std::vector<std::string>{"pano.centerEl"});
}

TEST_F(PanoramaSettingsStore, AWriteWithoutPreviousSettingsStoresEveryKeyInItsForm) {
  panoPrefs().load();
  PanoramaSettings s;
  s.horizonElevation = 20;
  s.canvasProjection = PanoramaCanvasProjection::mercator;
  // An absent previous value means there is nothing to compare with, so every key is written. With
  // the horizon row set that makes 14, one more than when it is absent.
  writeChangedSettings(std::nullopt, s);
  EXPECT_EQ(storedKeys().size(), 14u);
  EXPECT_EQ(store().getDouble("pano.h"), 180.0);
  // Booleans are stored as the integers 0 and 1, and the projection as its index in the list, so
  // reordering that list would change the meaning of stored values.
  EXPECT_EQ(store().getInt("pano.full360"), 0);
  EXPECT_EQ(store().getInt("pano.portrait"), 1);
  EXPECT_EQ(store().getInt("pano.overlap"), 40);
  EXPECT_EQ(store().getInt("pano.canvasProjection"), 6);
  EXPECT_EQ(store().getDouble("pano.horizonElevation"), 20.0);
  EXPECT_EQ(store().getDouble("pano.fisheyeCircle"), 180.0);
  // With the rectangular projection the placeholder's projection is fisheye, so it is written too.
  store().clear();
  writeChangedSettings(std::nullopt, PanoramaSettings{});
  EXPECT_EQ(store().getInt("pano.canvasProjection"), 0);
  EXPECT_FALSE(store().containsKey("pano.horizonElevation")) << "absent: the key is removed";
}

TEST_F(PanoramaSettingsStore, AfterALoadOnlyChangedKeysAreWritten) {
  store().setDouble("pano.h", 120);
  store().setDouble("pano.centerAz", 10);
  loadPanoramaSettings();
  ASSERT_EQ(panoramaSettingsNotifier().value().horizontalSweep, 120);
  store().clear();  // so that only the writes below remain visible
  // The load also sets the values that later saves are compared with, so an untouched setting
  // causes no write.
  savePanoramaSettingsIfChanged();
  EXPECT_TRUE(storedKeys().empty()) << "the loaded value is not written back";
  setPanoramaSettings(panoramaSettingsNotifier().value().copyWith({.centerAz = 45.0}));
  EXPECT_EQ(storedKeys(), std::vector<std::string>{"pano.centerAz"});
}

TEST_F(PanoramaSettingsStore, ClearingTheHorizonRowRemovesItsKey) {
  store().setDouble("pano.horizonElevation", 30);
  loadPanoramaSettings();
  ASSERT_EQ(panoramaSettingsNotifier().value().horizonElevation, 30.0);
  setPanoramaSettings(panoramaSettingsNotifier().value().copyWith({.horizonElevation = std::optional<double>()}));
  // An absent row has no stored form of its own; removing the key is what makes the next load see
  // it as automatic.
  EXPECT_FALSE(store().containsKey("pano.horizonElevation"));
}

TEST_F(PanoramaSettingsStore, LoadReadsEveryKeyWithItsFallbacks) {
  store().setDouble("pano.clickdeg", 15);  // the older key of the horizontal step
  store().setInt("pano.full360", 1);
  store().setInt("pano.fisheye", 2);        // only 1 is true
  store().setInt("pano.portrait", 0);
  store().setDouble("pano.overlap", 29.6);  // rounded
  store().setInt("pano.v", 30);             // an integer under a double key
  store().setString("pano.centerEl", "high");  // not a number: the default stays
  store().setDouble("pano.fisheyeFocal", 10.5);
  loadPanoramaSettings();
  const PanoramaSettings& s = panoramaSettingsNotifier().value();
  // With no newer key present, the older one supplies the horizontal step.
  EXPECT_EQ(s.clickdegH, 15);
  EXPECT_TRUE(s.full360);
  EXPECT_FALSE(s.fisheye);
  EXPECT_FALSE(s.portrait);
  EXPECT_EQ(s.overlap, 30);
  EXPECT_EQ(s.verticalSweep, 30);
  EXPECT_EQ(s.centerEl, 0);
  EXPECT_EQ(s.fisheyeFocal, 10.5);
  EXPECT_EQ(s.horizontalSweep, 180) << "missing: the current value";
  EXPECT_FALSE(s.horizonElevation.has_value());
}

TEST_F(PanoramaSettingsStore, ANewerHorizontalStepWinsOverTheOlderKey) {
  store().setDouble("pano.clickdeg", 15);
  store().setDouble("pano.clickdegH", 7.5);
  loadPanoramaSettings();
  // The older key is only a fallback and is ignored when both are stored.
  EXPECT_EQ(panoramaSettingsNotifier().value().clickdegH, 7.5);
}

TEST_F(PanoramaSettingsStore, StoredHorizonRowIsSnappedToTheVerticalStep) {
  struct Case {
    double stored, clickV, expected;
  };
  for (const Case& c : {Case{88, 0, 85}, Case{12, 5, 10}, Case{0, 15, 0}, Case{3, 15, 15}}) {
    store().clear();
    // A load runs once per reset, so without this the later cases would keep the first result.
    resetPanoramaSettingsForTesting();
    store().setDouble("pano.horizonElevation", c.stored);
    store().setDouble("pano.clickdegV", c.clickV);
    loadPanoramaSettings();
    // The row is snapped with the vertical step loaded beside it, not with the default step: 12 by
    // 5 is 2.4 steps, rounded to 2, giving 10. A stored 3 by 15 is raised to one full step.
    EXPECT_EQ(panoramaSettingsNotifier().value().horizonElevation, c.expected) << c.stored << " by " << c.clickV;
  }
}

TEST_F(PanoramaSettingsStore, StoredProjectionOutOfRangeIsClamped) {
  for (const auto& [stored, expected] : {std::pair{40, PanoramaCanvasProjection::transverseVedutismo},
                                         std::pair{-3, PanoramaCanvasProjection::rectangular},
                                         std::pair{3, PanoramaCanvasProjection::stereographic}}) {
    store().clear();
    resetPanoramaSettingsForTesting();
    store().setInt("pano.canvasProjection", stored);
    loadPanoramaSettings();
    EXPECT_EQ(panoramaSettingsNotifier().value().canvasProjection, expected) << stored;
  }
}

TEST_F(PanoramaSettingsStore, ASetBeforeTheLoadWinsAndTheLoadRunsOnce) {
  store().setDouble("pano.h", 90);
  setPanoramaSettings(defaultPanoramaSettings.copyWith({.horizontalSweep = 270.0}), false);
  loadPanoramaSettings();
  // The stored 90 does not replace a value the user has already set, though the load still counts
  // as done.
  EXPECT_EQ(panoramaSettingsNotifier().value().horizontalSweep, 270);
  EXPECT_TRUE(panoPrefs().isLoaded());

  store().clear();
  // The reset lets the settings be loaded again; the second load after it must then ignore the
  // changed 45.
  resetPanoramaSettingsForTesting();
  store().setDouble("pano.h", 90);
  loadPanoramaSettings();
  store().setDouble("pano.h", 45);
  loadPanoramaSettings();
  EXPECT_EQ(panoramaSettingsNotifier().value().horizontalSweep, 90) << "a second load does nothing";
}

TEST_F(PanoramaSettingsStore, WritesBeforeTheStoreIsOpenAreDropped) {
  // This set asks for a save, but no load has opened the store, so the new overlap exists only in
  // memory.
  setPanoramaSettings(defaultPanoramaSettings.copyWith({.overlap = 20}));
  EXPECT_TRUE(storedKeys().empty());
}

}  // namespace
}  // namespace orvane::planning
