/*
 * Checks how stored plan shots become pins and label targets on the home map. A test saves shots
 * through the sync service, builds the layer on the map controller's items and camera, then
 * changes flags, folder, selection or zoom and waits for the marker ids to settle. Flags, active
 * plan, selection and store are shared by the whole process, so the fixture resets them around its
 * tests. The last two tests work without stored shots: they check the label texts made from a
 * given row, and the size, pixels and caching of the drawn cards.
 */
#include "planning/map_overlays/plan_shot_map_layer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>
#include <nlohmann/json.hpp>

#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "map/selection/home_selection.h"
#include "map/selection/ports.h"
#include "map/selection/tap_point_pick.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_label_targets.h"
#include "planning/map_overlays/plan_shot_marker_image.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "user_data/plans/active_plan.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::planning {
namespace {

using orvane::testing::runLoopFor;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// 24 x 60 x 60 x 1000 milliseconds, to turn an offset in days into the unit of a plan's
// currentTime.
constexpr std::int64_t kDay = 86'400'000;

// Picks the layer's own pins out of the shared marker map by their id prefix. The ids keep the
// map's iteration order, and the tests compare them as ordered lists.
std::vector<std::string> planShotMarkerIds() {
  std::vector<std::string> ids;
  for (const auto& [id, marker] : map::homeMapItems().markers()) {
    if (id.starts_with("plan_shot:")) ids.push_back(id);
  }
  return ids;
}

// Throws when the id has no marker, so the tests wait for the pin before asking. The reference
// points into the live marker map and is best read before the next rebuild.
const map::MapMarker& marker(const std::string& id) {
  return map::homeMapItems().markers().at(id);
}

// Holds the layer under test and the widget it takes its texts from. A test saves its shots, calls
// start(), then switches the layer on with showAll().
class PlanShotMapLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&view_, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    map::HomeMapController::instance().resetForTesting();
    map::resetHomeMapLayerFlagsForTesting();
    map::resetHomeSelectionForTesting();
    user_data::activePlanNotifier().setValue(std::nullopt);
    // A rebuild without a zoom leaves the pins as they are, so a test that expects pins needs one
    // from the start.
    map::homeMapCamera().setCameraZoom(10);
  }
  // The layer goes first, because it was built on the controller's items and camera that are reset
  // below.
  void TearDown() override {
    layer_.reset();
    // The next test's home holds another store.
    user_data::userDataSyncService().closeStoreForTesting();
    common::DisplaySettings::instance().setClockFormat(common::ClockFormat::system);
    map::HomeMapController::instance().resetForTesting();
    map::resetHomeMapLayerFlagsForTesting();
    map::resetHomeSelectionForTesting();
    user_data::activePlanNotifier().setValue(std::nullopt);
  }

  // A shot of the folder `parent` at the camera point, `days` from now.
  std::string saveShot(std::string sid, std::string parent, double days, common::GeoPoint camera,
                       std::string title = "", int priority = 0) {
    // The product is cast after the multiplication, so fractions and past days work: 1.5 days
    // gives 129,600,000 ms, and -400 lies over a year back.
    const std::int64_t now = base::DateTime::now().millisecondsSinceEpoch();
    nlohmann::json plan = {{"parentSid", parent},
                           {"ephemeris", {{"currentTime", now + static_cast<std::int64_t>(days * kDay)}}},
                           {"tools", {{"lat1", camera.latitude}, {"lng1", camera.longitude}}}};
    // An empty title and a priority of 0 leave their keys out, so the layer also meets records
    // that lack them.
    if (!title.empty()) plan["title"] = title;
    if (priority) plan["priority"] = priority;
    runTask(user_data::userDataSyncService().savePlanRecord(plan.dump(), sid));
    return sid;
  }

  // Creates the layer in whatever state the flags and the store have by then; the tests save their
  // first shots before this.
  void start() {
    map::HomeMapController& controller = map::HomeMapController::instance();
    layer_ = std::make_unique<PlanShotMapLayerState>(controller.items(), controller.camera(), controller, &view_);
  }
  // The scope is widened before the layer is switched on, so the first build already covers shots
  // of every folder, with no active plan needed.
  void showAll() {
    map::homeMapLayerFlags().plansScope.setValue(map::HomeMapPlansScope::all);
    map::homeMapLayerFlags().plans.setValue(true);
  }
  // Compares the number of pins and not their ids, so a test that cares which shots remain checks
  // the ids afterwards. False means the count was not reached in time.
  bool waitForPins(std::size_t count) {
    return runLoopUntil([count] { return planShotMarkerIds().size() == count; });
  }

  // Declared before the layer that holds its address, so it is also destroyed after it.
  QWidget view_;
  std::unique_ptr<PlanShotMapLayerState> layer_;
};

TEST_F(PlanShotMapLayerTest, ShotsAppearOnlyWhileTheLayerIsOnAndFollowTheScope) {
  saveShot("s1", "folderA", 2, {35.0, 139.0}, "Tower at dusk");
  // 40 days on: never in this calendar month, whatever the day the test runs.
  saveShot("s2", "folderB", 40, {48.85, 2.35}, "Seine");
  saveShot("s3", "folderB", -400, {40.0, -74.0});
  start();
  // Nothing signals that no pin will come, so the test gives the layer time to draw one by
  // mistake.
  runLoopFor(std::chrono::milliseconds(400));
  EXPECT_TRUE(planShotMarkerIds().empty()) << "the layer is off by default";
  EXPECT_TRUE(map::planShotLabelTargets().value().empty());

  showAll();
  ASSERT_TRUE(waitForPins(3));
  const auto& targets = map::planShotLabelTargets().value();
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets.front().id, "plan_shot:s1") << "the upcoming shot nearest to now first";
  EXPECT_EQ(targets.back().id, "plan_shot:s3") << "past shots last";
  EXPECT_EQ(targets.front().title, "Tower at dusk");
  const map::MapMarker& tower = marker("plan_shot:s1");
  EXPECT_EQ(tower.position, (common::GeoPoint{35.0, 139.0}));
  EXPECT_EQ(tower.drawingOrder, 11);
  EXPECT_FALSE(tower.bitmap.empty());
  EXPECT_FALSE(tower.draggable);
  EXPECT_DOUBLE_EQ(tower.anchorX, 0.5);
  // The card stands above its map point, so the anchor lies in the lower half of the image.
  EXPECT_GT(tower.anchorY, 0.5);

  // The current folder without an active plan shows nothing; with one, its shots.
  map::homeMapLayerFlags().plansScope.setValue(map::HomeMapPlansScope::currentFolder);
  ASSERT_TRUE(waitForPins(0));
  EXPECT_TRUE(map::planShotLabelTargets().value().empty());
  user_data::activePlanNotifier().setValue(user_data::ActivePlan{.sid = "folderB", .title = "B"});
  ASSERT_TRUE(waitForPins(2));
  // s2 and s3 belong to folderB; s1, in folderA, drops out although it is the nearest in time.
  EXPECT_EQ(planShotMarkerIds(), (std::vector<std::string>{"plan_shot:s2", "plan_shot:s3"}));

  // A range that keeps nothing clears the pins and the labels.
  map::homeMapLayerFlags().plansRange.setValue(map::HomeMapPlansRange::thisMonth);
  ASSERT_TRUE(waitForPins(0));
  EXPECT_TRUE(map::planShotLabelTargets().value().empty());

  map::homeMapLayerFlags().plansRange.setValue(map::HomeMapPlansRange::future);
  // Of folderB's two shots, s2 at +40 days stays and s3 at -400 days goes.
  ASSERT_TRUE(waitForPins(1));
  map::homeMapLayerFlags().plans.setValue(false);
  ASSERT_TRUE(waitForPins(0));
}

// Two shots at the same coordinates give one pin. Priority 1 lets "later" stand for it although
// "near" comes sooner, until choosing "near" makes that shot the pin's face and the source of its
// label.
TEST_F(PlanShotMapLayerTest, ShotsAtOnePointShareAPinAndTheSelectedOneStandsForIt) {
  saveShot("near", "f", 1.5, {46.0, 7.0}, "Near");
  saveShot("later", "f", 5, {46.0, 7.0}, "Later", 1);
  start();
  showAll();
  ASSERT_TRUE(waitForPins(1));
  EXPECT_EQ(planShotMarkerIds(), std::vector<std::string>{"plan_shot:later"}) << "higher priority first";

  // Tapping a pin of two shots offers both, oldest first, each in its pin's
  // colour with the priority badge of its shot; choosing runs its selection.
  std::vector<map::SelectionCandidate> offered;
  {
    // The chooser port is filled for this block, and the handler writes to the list declared
    // outside it. The tap has to reach the port before the block ends, and the list can be read
    // afterwards.
    orvane::testing::ScopedPortFill<map::SelectionChooserPort> chooser{
        map::selectionChooserPort, [&offered](map::SelectionChooserPort& port) {
          port.showCandidateChooser = [&offered](std::vector<map::SelectionCandidate> candidates, std::string) {
            offered = std::move(candidates);
          };
        }};
    marker("plan_shot:later").onTap();
  }
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0].id, "plan:near");
  EXPECT_EQ(offered[1].id, "plan:later");
  EXPECT_EQ(offered[0].badge, 0);
  EXPECT_EQ(offered[1].badge, 1);
  EXPECT_EQ(offered[0].icon, std::optional<std::string>("event_note"));
  EXPECT_EQ(offered[0].colour, std::optional<std::uint32_t>(kPlanPinBlue)) << "upcoming, priority 0";
  ASSERT_TRUE(offered[0].colour && offered[1].colour);
  // Runs what choosing the first entry would run. The selected sid changes at once, while the pin
  // takes its new id in a later rebuild and has to be waited for.
  offered[0].action();
  EXPECT_EQ(map::selectedPlanShotSid().value(), std::optional<std::string>("near"));
  EXPECT_TRUE(map::selectionMarkerSuppressed().value());
  ASSERT_TRUE(runLoopUntil([] { return planShotMarkerIds() == std::vector<std::string>{"plan_shot:near"}; }));
  // The selected pin has drawing order 13, against 11 for the unselected pin in the scope test.
  EXPECT_EQ(marker("plan_shot:near").drawingOrder, 13);
  ASSERT_EQ(map::planShotLabelTargets().value().size(), 1u);
  EXPECT_EQ(map::planShotLabelTargets().value().front().title, "Near");
}

// lastBuiltZoom() serves as the trace of a rebuild: it stays at 10 when the camera's target moves
// and becomes 12 after the zoom does. The second half covers a missing zoom and a deleted shot.
TEST_F(PlanShotMapLayerTest, OnlyAZoomChangeRebuildsThePins) {
  saveShot("a", "f", 1.5, {46.0, 7.0});
  start();
  showAll();
  ASSERT_TRUE(waitForPins(1));
  ASSERT_EQ(layer_->lastBuiltZoom(), std::optional<double>(10));
  map::homeMapCamera().setCameraTarget(common::GeoPoint{10, 10});
  runLoopFor(std::chrono::milliseconds(50));
  EXPECT_EQ(layer_->lastBuiltZoom(), std::optional<double>(10));
  map::homeMapCamera().setCameraZoom(12);
  ASSERT_TRUE(runLoopUntil([this] { return layer_->lastBuiltZoom() == std::optional<double>(12); }));

  // Without a map zoom a rebuild leaves the pins as they are.
  map::homeMapCamera().setCameraZoom(std::nullopt);
  // Asks for the rebuild directly and waits for it to end, so the unchanged pin is the result of a
  // finished rebuild and not of one still to come.
  runTask(layer_->refreshPlanShotMarkers());
  EXPECT_EQ(planShotMarkerIds().size(), 1u);

  // A deleted shot leaves the map after the store's change notice.
  runTask(user_data::userDataSyncService().deletePlanRecord("a"));
  // The zoom has to come back first: with none, a rebuild would keep the deleted shot's pin.
  map::homeMapCamera().setCameraZoom(12);
  ASSERT_TRUE(waitForPins(0));
}

// The device zone is pinned to UTC, so a label in Tokyo time can only have come from the shot's
// camera point.
TEST_F(PlanShotMapLayerTest, DatesShowTheYearOnlyOutsideTheCurrentYearInTheShotsOwnZone) {
  const testing::ScopedTimeZone zone("UTC");
  // Fixes the time text to "05:30" on any machine; TearDown puts the system format back.
  common::DisplaySettings::instance().setClockFormat(common::ClockFormat::hour24);
  start();
  // A fixed present is handed to the label, so the comparison of years does not depend on the day
  // the test runs.
  const base::DateTime now = base::DateTime::utc(2025, 6, 15, 12, 0);
  user_data::PlanShotRow row;
  row.item.sid = "t";
  row.cameraPoint = {35.68, 139.77};  // Tokyo, UTC+9
  // 20:30 UTC plus nine hours is 05:30 on 2 March.
  row.timeMs = base::DateTime::utc(2025, 3, 1, 20, 30).millisecondsSinceEpoch();
  PlanShotLabelEntry entry = layer_->makePlanShotLabelEntry(row, now, 1);
  EXPECT_EQ(entry.dateText, "Mar 2") << "the next day in Tokyo";
  EXPECT_EQ(entry.timeText, "05:30");
  EXPECT_EQ(entry.timeState, PlanShotTimeState::past);
  EXPECT_GT(entry.width, 58);
  // New Year's Eve in UTC is already next year in Tokyo.
  row.timeMs = base::DateTime::utc(2025, 12, 31, 16, 0).millisecondsSinceEpoch();
  // 16:00 UTC plus nine hours is 01:00 on 1 January 2026. The present is still in 2025, so the
  // year is added.
  entry = layer_->makePlanShotLabelEntry(row, now, 1);
  EXPECT_EQ(entry.dateText, "Jan 1, 2026");
}

TEST(PlanShotMarkerImage, CardsAreDrawnOncePerLookAndSizedByTheirTexts) {
  const PlanPinPalette palette{.statusGood = 0xFF2E9E5B, .statusCaution = 0xFFE0A526, .dimText = 0xFF8A9099};
  const PlanShotLabelSize size = measurePlanShotLabel("Jun 15", 1, "17:06");
  EXPECT_GE(size.width, 58) << "at least 40 wide inside";
  // The sum is 10.925 + 3 + 14.3 + 4 + 26.6 = 58.825, compared with a tolerance because it is
  // floating-point.
  EXPECT_NEAR(size.height, 9.5 * 1.15 + 3 + 13 * 1.1 + 4 + 26.6, 1e-9);
  const PlanShotLabelSize wide = measurePlanShotLabel("September 30, 2027", 1.3, "17:06");
  EXPECT_GT(wide.width, size.width);

  // The cache outlives a single test, so growth is measured from here and not from zero.
  const std::size_t before = planShotMarkerImageCacheSize();
  // The first two cards differ in the selected flag alone and must still take separate cache
  // entries. The last one has a pixel ratio of 2, which tells image size from pixel size.
  const struct {
    const char* name;
    PlanShotCard card;
  } cards[] = {
      {"soon", {.count = 1, .dateText = "Jun 15", .timeText = "17:06", .timeState = PlanShotTimeState::soon}},
      {"selected", {.count = 1, .dateText = "Jun 15", .timeText = "17:06", .selected = true,
                    .timeState = PlanShotTimeState::soon}},
      {"group", {.count = 3, .dateText = "Jul 2", .timeText = "05:12", .priority = 3,
                 .timeState = PlanShotTimeState::upcoming}},
      {"many_past", {.count = 120, .dateText = "Jan 5, 2024", .timeText = "21:40",
                     .timeState = PlanShotTimeState::past, .pixelRatio = 2}},
  };
  // The decoded cards are also written below the working directory, where they can be looked at.
  const QString folder = QDir::current().filePath("plan_shot_cards");
  QDir().mkpath(folder);
  for (const auto& c : cards) {
    const PlanShotMarkerImage image = renderPlanShotMarkerImage(c.card, palette);
    const QImage decoded = QImage::fromData(QByteArray::fromStdString(image.png), "PNG");
    ASSERT_FALSE(decoded.isNull()) << c.name;
    // Pixels are the logical size times the ratio, rounded up, so a fractional size loses no edge.
    EXPECT_EQ(decoded.width(), static_cast<int>(std::ceil(image.width * c.card.pixelRatio))) << c.name;
    EXPECT_EQ(decoded.height(), static_cast<int>(std::ceil(image.height * c.card.pixelRatio))) << c.name;
    // The anchor lies 15 below the part that remains without the last 26.6. With a height of
    // 58.825 that is 47.225 / 58.825, about 0.80.
    const double h = image.height - 26.6;
    EXPECT_NEAR(image.anchorY, (h + 15) / image.height, 1e-12);
    // The card's centre is opaque, its corner transparent.
    EXPECT_EQ(qAlpha(decoded.pixel(decoded.width() / 2, decoded.height() / 3)), 255) << c.name;
    EXPECT_EQ(qAlpha(decoded.pixel(0, decoded.height() - 1)), 0) << c.name;
    decoded.save(folder + "/" + c.name + ".png");
  }
  EXPECT_EQ(planShotMarkerImageCacheSize(), before + 4);
  renderPlanShotMarkerImage(cards[0].card, palette);
  EXPECT_EQ(planShotMarkerImageCacheSize(), before + 4) << "a card drawn before comes from the cache";
}

}  // namespace
}  // namespace orvane::planning
