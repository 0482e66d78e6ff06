/*
 * Checks the legend's row builders and the time row in a real window. The bow tests follow time
 * windows into chips, a switch button and a selection that outlives the widget. The camera cloud
 * tests fill a port with a made-up forecast snapshot and compare the ids of the resulting rows, or
 * click the level chips of a whole legend. Widgets are found by object names, which carry the kind
 * and the minute or level.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "map/legend/legend_rows.h"
#include "platform/ui/theme.h"
#include "legend_fixture.h"
#include "map/legend/bow_legend_rows.h"
#include "map/legend/camera_cloud_legend_rows.h"
#include "map/legend/legend_row_view.h"
#include "map/legend/legend_time_row.h"
#include "map/legend/ports.h"
#include "map/surface/overlay_switch_actions.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

// Builds time rows for a fixed date and records the times chosen on their chips. The records live
// in the fixture because the callback can run as long as the row exists.
class LegendRowsTest : public testing::LegendWindowTest {
 protected:
  // Each call adds another row to the window and leaves earlier ones in place, so a search by name
  // through the window can hit an older row. Rows share a choice when they are given the same
  // selection object.
  LegendTimeRow* timeRow(std::vector<BowWindow> windows, std::optional<int> minute,
                         std::shared_ptr<LegendTimeSelection> selection = nullptr) {
    auto* row = new LegendTimeRow({.kindId = "rainbow",
                                   .title = "Rainbow",
                                   .windows = std::move(windows),
                                   .date = base::DateTime::local(2026, 6, 21),
                                   .onChoose = [this](const base::DateTime& t) { chosen.push_back(t); },
                                   .currentMinute = minute,
                                   .selection = std::move(selection)},
                                  window.get());
    row->show();
    settle();
    return row;
  }
  std::vector<base::DateTime> chosen;
};

TEST_F(LegendRowsTest, TheBortleEntryShowsTheClassOnItsLayerColourOrTheUnknownTextInDim) {
  common::LocationService& service = common::LocationService::instance();
  // The service is a process-wide instance that the fixture's reset does not touch, so its value
  // is saved here and put back at the end. The loop uses EXPECT, not ASSERT, so that a failed case
  // still reaches that last line.
  const std::optional<double> before = service.skyBrightness;
  struct Case {
    std::optional<double> brightness;
    QString text;
    QRgb colour;  // 0: the dim text colour
  };
  // Zero is a real reading and gives class 1, while a negative value counts as unknown, just like
  // a missing one.
  const Case cases[] = {
      {std::nullopt, "Bortle —", 0}, {-1.0, "Bortle —", 0},       {0.0, "Bortle 1", 0xFF222222},
      {0.00174, "Bortle 2", 0xFF494949}, {1.0, "Bortle 5", 0xFFFF0000}, {10.0, "Bortle 9", 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    service.skyBrightness = c.brightness;
    const BortleLegendEntry entry = bortleLegendEntry(window.get());
    EXPECT_EQ(entry.text, c.text);
    const QColor expected =
        c.colour ? QColor::fromRgba(c.colour) : platform::ui::Theme::of(window.get()).colors().dimText;
    EXPECT_EQ(entry.colour, expected) << entry.text.toStdString();
  }
  service.skyBrightness = before;
}

TEST_F(LegendRowsTest, TheSwitchButtonCyclesThroughTheWindows) {
  LegendTimeRow* row = timeRow({{300, 400}, {600, 700}, {900, 1000}}, std::nullopt);
  EXPECT_EQ(row->selectedIndex(), 0u);
  EXPECT_NE(find("legend-rainbow-time-300"), nullptr);
  row->resize(300, row->sizeHint().height());
  snapshot(row, "legend_time_row");
  std::vector<std::size_t> seen;
  for (int i = 0; i < 3; ++i) {
    click(find("legend-rainbow-switch"));
    seen.push_back(row->selectedIndex());
  }
  // The first click leaves index 0, so the sequence starts at 1, and the third click wraps from
  // the last window to the first.
  EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 0}));
  EXPECT_NE(find("legend-rainbow-time-300"), nullptr);
}

TEST_F(LegendRowsTest, OneWindowHasNoSwitchAndNoWindowSaysNotToday) {
  timeRow({{300, 400}}, std::nullopt);
  EXPECT_EQ(find("legend-rainbow-switch"), nullptr);
  // Chips are named after their minute, and the end of the window has one as well as the start.
  EXPECT_NE(find("legend-rainbow-time-400"), nullptr);
  // The old row has to be gone before the next one is made, or the searches below could still see
  // it. settle carries out the deferred deletion.
  window->findChild<LegendTimeRow*>()->deleteLater();
  settle();
  timeRow({}, std::nullopt);
  auto* none = find<QLabel>("legend-time-none");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->text(), "Rainbow · Not today");
}

TEST_F(LegendRowsTest, TheSelectionFollowsThePlanningMinuteAndSurvivesRebuilds) {
  const std::vector<BowWindow> windows{{300, 400}, {600, 700}};
  auto selection = std::make_shared<LegendTimeSelection>();
  EXPECT_EQ(timeRow(windows, 1200, selection)->selectedIndex(), 1u) << "after the last end: the last";
  // A fresh selection, since the old one already holds the choice made for minute 1200.
  selection = std::make_shared<LegendTimeSelection>();
  LegendTimeRow* row = timeRow(windows, 100, selection);
  EXPECT_EQ(row->selectedIndex(), 0u) << "before the first end: the first";
  // Searched inside this row because the row built before it is still in the window and has a
  // switch of the same name.
  click(row->findChild<QWidget*>("legend-rainbow-switch"));
  EXPECT_EQ(timeRow(windows, 650, selection)->selectedIndex(), 1u) << "a new minute alone keeps the choice";
  EXPECT_EQ(timeRow({{100, 200}, {650, 700}}, 650, selection)->selectedIndex(), 1u) << "other windows: chosen again";
  // Minute 100 on its own would give index 0. Staying at 1 shows that the stored choice wins while
  // the windows are the same.
  EXPECT_EQ(timeRow({{100, 200}, {650, 700}}, 100, selection)->selectedIndex(), 1u);
}

TEST_F(LegendRowsTest, ATimeChipSetsThatWallClockTime) {
  timeRow({{300, 415}}, std::nullopt);
  click(find("legend-rainbow-time-415"));
  ASSERT_EQ(chosen.size(), 1u);
  // 415 minutes are 6 * 60 + 55, so the chip stands for 06:55 on the row's date.
  EXPECT_EQ(chosen[0].hour(), 6);
  EXPECT_EQ(chosen[0].minute(), 55);
  EXPECT_EQ(chosen[0].day(), 21);
}

TEST_F(LegendRowsTest, BowRowsCarryTheirWindowsAsText) {
  setRainbowOverlay(true);
  setMoonbowOverlay(true);
  MapLegend* legend = makeLegend();
  ASSERT_EQ(legend->rows().size(), 2u);
  EXPECT_EQ(legend->rows()[0].id, "rainbow-windows");
  EXPECT_EQ(legend->rows()[1].id, "moonbow-windows");
  EXPECT_TRUE(legend->rows()[0].label.startsWith("Rainbow · ")) << legend->rows()[0].label.toStdString();
  EXPECT_TRUE(legend->rows()[1].label.startsWith("Moonbow · "));
  EXPECT_NE(find<LegendTimeRow>("legend-rainbow-time-row"), nullptr);
  EXPECT_NE(find("legend-moonbow-close"), nullptr);
}

TEST_F(LegendRowsTest, MoonbowsAroundNewMoonAreDropped) {
  // A dark evening with the Moon up, 24 samples before midnight; the phase
  // decides. 2026-01-18 is a new moon, 2026-01-03 a full moon.
  std::vector<double> samples;
  // The Sun at -30 and the Moon at 20 meet the moonbow margins in every sample, so the altitudes
  // cannot be what empties the list on the first date.
  for (int i = 0; i <= 144; ++i) samples.insert(samples.end(), {-30, 0, 20, 0});
  EXPECT_TRUE(brightMoonbowWindows(samples, base::DateTime::local(2026, 1, 18), 48, 11).empty());
  EXPECT_EQ(brightMoonbowWindows(samples, base::DateTime::local(2026, 1, 3), 48, 11).size(), 1u);
}

// Builds the camera cloud rows straight from a snapshot, without a legend around them.
class CameraCloudRowsTest : public testing::LegendWindowTest {
 protected:
  std::vector<std::string> rowsFor(const CameraCloudLegendSnapshot& snapshot, bool cameraPin = true) {
    map::homeMapCameraState().cameraPinPoint.setValue(
        cameraPin ? std::optional<common::GeoPoint>(common::GeoPoint{46, 8}) : std::nullopt);
    // The rows must be built while this object is in scope, since the builder reads the snapshot
    // through the port.
    orvane::testing::ScopedPortFill<MapLegendCameraCloudPort> port(mapLegendCameraCloudPort, [&](auto& services) {
      services.cameraCloudSnapshot = [snapshot] { return snapshot; };
      services.visibleCloudLevels = [] { return std::set<CloudLevel>{CloudLevel::low, CloudLevel::high}; };
    });
    std::vector<LegendRow> rows;
    cameraCloudLegendRows(rows, window.get());
    return ids(rows);
  }
};

TEST_F(CameraCloudRowsTest, RowsFollowTheForecastState) {
  setCameraCloudsEnabled(true);
  // These two rows come first whenever the layer is on, whatever the forecast state, so the cases
  // name just what follows them.
  const std::vector<std::string> base{"camera-cloud-band", "camera-cloud-model"};
  const auto with = [&base](std::vector<std::string> more) {
    std::vector<std::string> all = base;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  struct Case {
    const char* name;
    CameraCloudLegendSnapshot snapshot;
    bool cameraPin;
    std::vector<std::string> ids;
  };
  const std::vector<CloudLevel> layers{CloudLevel::mid};
  // Without a camera pin, the hint is the single extra row even for a ready forecast. Idle, a
  // forecast without layers and quota suppress the details, so the sun path or clear view set
  // there must not show. Partial adds the unknown row even at a coverage of 1.0, and ready adds it
  // at 0.5.
  const Case cases[] = {
      {"no camera pin", {.status = CameraCloudLegendStatus::ready, .layers = layers}, false,
       with({"camera-cloud-no-camera"})},
      {"idle", {.status = CameraCloudLegendStatus::idle, .layers = layers, .sunPath = true}, true, base},
      {"no layers", {.status = CameraCloudLegendStatus::ready, .sunPath = true}, true, base},
      {"quota", {.status = CameraCloudLegendStatus::quota, .layers = layers, .clearInView = true}, true,
       with({"camera-cloud-status"})},
      {"ready, full coverage", {.status = CameraCloudLegendStatus::ready, .layers = layers, .coverage = 1.0}, true, base},
      {"partial", {.status = CameraCloudLegendStatus::partial, .layers = layers, .coverage = 1.0}, true,
       with({"camera-cloud-unknown"})},
      {"everything",
       {.status = CameraCloudLegendStatus::ready,
        .layers = layers,
        .sunPath = true,
        .shadowEdge = true,
        .coverage = 0.5,
        .clearInView = true,
        .coloursUncertain = true},
       true,
       with({"camera-cloud-corridor", "camera-cloud-shadow-edge", "camera-cloud-clear", "camera-cloud-light-uncertain",
             "camera-cloud-unknown"})},
      {"loading", {.status = CameraCloudLegendStatus::loading, .layers = layers, .sunPath = true}, true,
       with({"camera-cloud-corridor"})},
  };
  for (const Case& c : cases) EXPECT_EQ(rowsFor(c.snapshot, c.cameraPin), c.ids) << c.name;
  setCameraCloudsEnabled(false);
  // rowsFor still sets the camera pin here, so the layer switch alone has to keep the rows away.
  EXPECT_TRUE(rowsFor({.status = CameraCloudLegendStatus::ready, .layers = layers}).empty());
}

TEST_F(CameraCloudRowsTest, TheLevelChipsShowHeightsInTheUsersUnits) {
  setCameraCloudsEnabled(true);
  std::vector<CloudLevel> toggled;
  orvane::testing::ScopedPortFill<MapLegendCameraCloudPort> port(mapLegendCameraCloudPort, [&](auto& services) {
    services.cameraCloudSnapshot = [] {
      return CameraCloudLegendSnapshot{
          .status = CameraCloudLegendStatus::ready,
          .layers = {CloudLevel::low},
          .bands = {{.level = CloudLevel::low, .baseHeightM = 1460, .sourceText = QString("within 12 km")}}};
    };
    // The set is fixed, so a click on a chip reaches toggleCloudLevel but does not change what is
    // visible.
    services.visibleCloudLevels = [] { return std::set<CloudLevel>{CloudLevel::low}; };
    services.toggleCloudLevel = [&toggled](CloudLevel level) { toggled.push_back(level); };
  });
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{46, 8});
  makeLegend();
  auto* low = find<CameraCloudLegendChip>("legend-camera-cloud-low");
  ASSERT_NE(low, nullptr);
  EXPECT_TRUE(low->isLevelVisible());
  // The height comes from the level's band. Mid has no band in this snapshot, so its name stands
  // alone.
  EXPECT_EQ(low->accessibleName(), "Low 1460 m");
  EXPECT_EQ(low->toolTip(), "within 12 km");
  EXPECT_FALSE(find<CameraCloudLegendChip>("legend-camera-cloud-mid")->isLevelVisible());
  EXPECT_EQ(find<CameraCloudLegendChip>("legend-camera-cloud-mid")->accessibleName(), "Mid");
  snapshot(window.get(), "legend_camera_clouds");
  click(find("legend-camera-cloud-mid"));
  EXPECT_EQ(toggled, std::vector<CloudLevel>{CloudLevel::mid});
  click(find("legend-camera-cloud-close"));
  // Closing has to change both the live flag and the stored preference, or the layer would be back
  // after a restart.
  EXPECT_FALSE(homeMapLayerFlags().cameraClouds.value());
  EXPECT_EQ(platform::Preferences::instance().getBool("PREF_HOME_MAP_CAMERA_CLOUD_ON"), false);
}

}  // namespace
}  // namespace orvane::map
