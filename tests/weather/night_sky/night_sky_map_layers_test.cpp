/*
 * Checks that the night sky map layers put their overlays on the home map and take them away
 * again. The first test drives layer objects directly with snapshots of a time and a switch; the
 * second goes through the stored preference, the layer flags, the registry and the legend. Both
 * read the result from the shared tile overlays of the home map. Flags, planning time and
 * controller are process-wide, so the fixture resets them after each test.
 */
#include "weather/night_sky/night_sky_map_layers.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/legend/legend_rows.h"
#include "map/legend/ports.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/layers_after_first_frame.h"
#include "platform/core/preferences.h"

namespace orvane::weather {
namespace {

class NightSkyMapLayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The messages are attached to the window because buildLegendRows is given this widget as its
    // context.
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    // The planning clock stands elsewhere than every snapshot below.
    common::PlanningContext::instance().applyPlanningTime(base::DateTime::utc(2022, 6, 1));
  }
  void TearDown() override {
    // The flags are switched off before the controller is reset, so a running layer can still
    // remove its overlay in the usual way.
    map::setLayerFlag(map::homeMapLayerFlags().aurora, false);
    map::setLayerFlag(map::homeMapLayerFlags().lightPollution, false);
    common::PlanningContext::instance().applyPlanningTime(std::nullopt);
    map::HomeMapController::instance().resetForTesting();
  }
  // Returns the live collection, not a copy, so each call sees the overlays as they are at that
  // moment.
  static const auto& overlays() { return map::homeMapItems().tileOverlays(); }
  static map::MapLayerContext snapshot(base::DateTime time, bool on) {
    return map::MapLayerContext{.planningTime = time, .on = on};
  }
  QWidget window;
};

TEST_F(NightSkyMapLayersTest, EachLayerShowsTheOverlayOfTheSnapshotsTimeAndSwitchAndTakesItAlong) {
  {
    // The inner block ends the layer's life before the last check, which is how the removal by its
    // destructor is tested.
    NightSkyAtlasMapLayer atlas;
    EXPECT_FALSE(atlas.overlayId()) << "nothing before the first snapshot";
    atlas.follow(snapshot(base::DateTime::utc(2016, 6, 1), true));
    EXPECT_EQ(atlas.overlayId(), "light_pollution_2016");
    atlas.follow(snapshot(base::DateTime::utc(2021, 6, 1), true));
    // The planning clock stands at 2022, so the years 2016 and 2021 in the ids can only come from
    // the snapshots.
    EXPECT_EQ(atlas.overlayId(), "light_pollution_2021");
    // A new year replaces the earlier overlay instead of adding a second one.
    EXPECT_EQ(overlays().size(), 1u);
    EXPECT_TRUE(overlays().contains("light_pollution_2021"));
    atlas.follow(snapshot(base::DateTime::utc(2021, 6, 1), false));
    EXPECT_FALSE(atlas.overlayId());
    EXPECT_TRUE(overlays().empty());
    // Switched on once more so that the destructor has an overlay to remove; otherwise the check
    // after the block would prove nothing.
    atlas.follow(snapshot(base::DateTime::utc(2016, 6, 1), true));
  }
  EXPECT_TRUE(overlays().empty()) << "the atlas layer takes its overlay with it";

  const std::int64_t slot = 30 * 60'000;
  // Rounds down to a slot boundary and adds 48 half hours. That is about a day ahead, well outside
  // the live window, and later / slot divides without remainder.
  const std::int64_t later = (base::DateTime::now().millisecondsSinceEpoch() / slot + 48) * slot;
  {
    AuroraMapLayer aurora;
    aurora.follow(snapshot(base::DateTime::fromMillisecondsSinceEpoch(later, true), true));
    EXPECT_EQ(aurora.overlayId(), "aurora_arc_" + std::to_string(later / slot));
    // Since later lies on a boundary, 40 minutes on falls into the very next slot, whatever the
    // time at which the test runs.
    aurora.follow(snapshot(base::DateTime::fromMillisecondsSinceEpoch(later + 40 * 60'000, true), true));
    EXPECT_EQ(aurora.overlayId(), "aurora_arc_" + std::to_string(later / slot + 1));
    EXPECT_EQ(overlays().size(), 1u);
    aurora.follow(snapshot(base::DateTime::fromMillisecondsSinceEpoch(later, true), false));
    EXPECT_FALSE(aurora.overlayId());
    EXPECT_TRUE(overlays().empty());
    aurora.follow(snapshot(base::DateTime::fromMillisecondsSinceEpoch(later, true), true));
  }
  EXPECT_TRUE(overlays().empty()) << "the aurora layer takes its overlay with it";
}

// The aurora is the weather area's registration: its stored switch, read as
// the start-up reads it, has the layer of the run show its overlay once made,
// and its legend rows come and go with the switch.
TEST_F(NightSkyMapLayersTest, TheStoredAuroraSwitchStartsTheRegisteredLayerAndItsLegendRows) {
  const map::MapLayerRegistry& registry = map::MapLayerRegistry::instance();
  // The rows are built anew on each call, so every check sees the switch as it stands. A row
  // without an id is kept as an empty string, which cannot match the altitude row.
  const auto legendIds = [&] {
    std::vector<std::string> ids;
    for (const map::LegendRow& row : map::buildLegendRows(&window, std::make_shared<map::MapLegendState>(), registry)) {
      ids.push_back(row.id.value_or(""));
    }
    return ids;
  };
  const auto hasAltitudeRow = [&] {
    const std::vector<std::string> ids = legendIds();
    return std::find(ids.begin(), ids.end(), "aurora-altitude") != ids.end();
  };
  // Starting without the row shows that its later appearance is due to the switch.
  EXPECT_FALSE(hasAltitudeRow());

  // The order matters: the preference must be stored before the flags are restored from it, and
  // the flag must be set before the layer starts.
  platform::Preferences::instance().setBool("PREF_HOME_MAP_AURORA", true);
  map::restoreHomeMapLayerFlags();
  map::startLayerAfterFirstFrame("aurora");
  const auto shownAurora = [] {
    // Counting by prefix leaves the slot number open, since it depends on the time at which the
    // test runs.
    return std::count_if(overlays().begin(), overlays().end(),
                         [](const auto& entry) { return entry.first.starts_with("aurora_"); });
  };
  EXPECT_EQ(shownAurora(), 1);
  EXPECT_TRUE(hasAltitudeRow());

  // Nothing is awaited between this switch and the checks, so the layer has to follow the flag at
  // once.
  map::setLayerFlag(map::homeMapLayerFlags().aurora, false);
  EXPECT_EQ(shownAurora(), 0);
  EXPECT_FALSE(hasAltitudeRow());
}

}  // namespace
}  // namespace orvane::weather
