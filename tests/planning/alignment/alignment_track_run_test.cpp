#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <numbers>
#include <nlohmann/json.hpp>

#include "common/alignment/ports.h"
#include "common/geo/geodesy.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/sheets/open_sheet_registry.h"
#include "common/widgets/view_test_support.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "planning/alignment/alignment_state.h"
#include "planning/alignment/ports.h"
#include "planning/alignment/ui/alignment_parameters_panel.h"
#include "planning/alignment/ui/alignment_tab.h"
#include "planning/alignment/ui/alignment_track_picker.h"
#include "planning/alignment/ui/track_picker_list.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/track_index.h"

namespace orvane::planning {
namespace {

using nlohmann::json;

constexpr common::GeoPoint kPin{46.0, 8.0};
constexpr double kTowerHeight = 100;
constexpr std::int64_t kStartMs = 1'750'000'000'000;

// The user's path to a track alignment: the body tile's panel, the track
// event, a flight picked from the track picker, then the search tile; over a
// plain at sea level around a 100 m tower at the scene pin, with the track
// search's services as start-up fills them.
class AlignmentTrackRunPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAlignmentStateForTesting();
    alignmentState().preferencesLoaded = true;
    map::scenePinLocation().setValue(kPin);
    map::sceneLabel().setValue("Tower");
    platform::drainMicrotasks();
    map::sceneHeight().setValue(kTowerHeight);
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 640);
    navigator_ = new platform::ui::Navigator(&window_);
    navigator_->resize(window_.size());
    auto* home = new QWidget;
    navigator_->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    tab_ = new AlignmentTab(nullptr, home);
    tab_->resize(window_.size());
    window_.show();
    alignmentSearchFinishedHookForTesting() = [this] { ++finished_; };
  }
  void TearDown() override {
    alignmentSearchFinishedHookForTesting() = {};
    if (user_data::trackIndex().findTrack(kTrackId)) {
      orvane::testing::runTask(user_data::trackIndex().deleteTrack(kTrackId));
    }
    map::scenePinLocation().setValue(std::nullopt);
    map::sceneLabel().setValue(std::nullopt);
    map::sceneHeight().setValue(std::nullopt);
    resetAlignmentStateForTesting();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // A flight stored as the user's track: (latitude, longitude, metres above
  // sea level) one minute apart.
  void storeFlight(const std::vector<std::array<double, 3>>& points) {
    json samples = json::array();
    for (std::size_t i = 0; i < points.size(); ++i) {
      samples.push_back(json::array({points[i][0], points[i][1], 2, points[i][2],
                                     kStartMs + static_cast<std::int64_t>(i) * 60'000}));
    }
    const std::int64_t endMs = kStartMs + static_cast<std::int64_t>(points.size() - 1) * 60'000;
    const json document = {{"t", "Jet"}, {"s", samples}, {"os", kStartMs}, {"oe", endMs},
                           {"k", 0},     {"tm", 0},      {"n", points.size()}};
    orvane::testing::runTask(user_data::userDataSyncService().saveUserDataItem(
        document.dump(), user_data::OrvaneUserDataKind::track, kTrackId));
    orvane::testing::runTask(user_data::trackIndex().load());
  }

  template <typename T>
  T* waitFor() {
    T* found = nullptr;
    EXPECT_TRUE(testing::runLoopUntil([&] {
      clock_.advance(std::chrono::milliseconds(50));
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      for (QWidget* candidate : window_.findChildren<QWidget*>()) {
        if (auto* view = dynamic_cast<T*>(candidate); view != nullptr && view->isVisible()) found = view;
      }
      return found != nullptr;
    }));
    return found;
  }

  // Picks the stored flight as the body, as the user does.
  void pickTheFlight() {
    tab_->tileRow()->tileViews()[2]->tile().tap();
    auto* panel = waitFor<AlignmentParametersPanel>();
    ASSERT_NE(panel, nullptr);
    panel->chooseEvent(AlignEvent::track);
    auto* picker = waitFor<AlignmentTrackPicker>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(testing::runLoopUntil([&] {
      clock_.advance(std::chrono::milliseconds(50));
      return !picker->isLoading();
    }));
    ASSERT_EQ(picker->rows().size(), 1u);
    picker->rows()[0]->click();
    ASSERT_TRUE(testing::runLoopUntil([&] {
      clock_.advance(std::chrono::milliseconds(50));
      return alignmentState().track.has_value();
    }));
    EXPECT_EQ(alignmentState().track->id, kTrackId);
    // The user closes the panel and searches from the tab.
    common::OpenSheetRegistry* sheets = common::openSheetRegistry(tab_);
    ASSERT_NE(sheets, nullptr);
    EXPECT_TRUE(common::closeTopOpenSheet(*sheets));
    settle();
  }

  void runSearch() {
    const int before = finished_;
    tab_->runAlignmentSearchAction();
    ASSERT_TRUE(testing::runLoopUntil([&] { return finished_ > before; }, std::chrono::seconds(120)));
    settle();
  }

  void settle() {
    for (int i = 0; i < 10; ++i) {
      clock_.advance(std::chrono::milliseconds(100));
      QCoreApplication::processEvents();
    }
  }

  bool shows(const QString& fragment) const {
    for (QWidget* child : window_.findChildren<QWidget*>()) {
      if (auto* toast = dynamic_cast<common::ToastCard*>(child); toast && toast->text().contains(fragment)) return true;
    }
    return false;
  }

  void snapshot(const char* name) {
    settle();
    EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  static constexpr const char* kTrackId = "trk_alignrun01";
  // Every tile on this machine; the terrain is a plain at sea level.
  testing::ScopedPortFill<AlignmentServicesPort> terrain_{alignmentServicesPort, [](AlignmentServicesPort& p) {
    p.tilesToDownload = {};
    p.loadElevationGrid = [](common::GeoPoint centre, double) -> QCoro::Task<std::optional<ElevationValueGrid>> {
      const int n = 161;
      co_return ElevationValueGrid(centre.latitude - 0.5, centre.longitude - 0.7, centre.latitude + 0.5,
                                   centre.longitude + 0.7, n, n, std::vector<float>(n * n, 0.0f));
    };
    p.showTrack = [](const std::string&) {};
  }};
  testing::ScopedPortFill<common::TrackAlignmentServices> trackServices_{
      common::trackAlignmentServicesPort,
      [](common::TrackAlignmentServices& p) { p = AlignmentTab::trackAlignmentServices(); }};
  platform::ui::ManualAnimationClock clock_;
  QWidget window_;
  platform::ui::Navigator* navigator_ = nullptr;
  AlignmentTab* tab_ = nullptr;
  int finished_ = 0;
};

TEST_F(AlignmentTrackRunPathTest, AFlightPastTheTowerGivesTheSpotsFromWhichItPassesOverTheTop) {
  // 10 km north of the tower, 1 km above its top, flying east.
  storeFlight({{46.09, 7.95, kTowerHeight + 1000}, {46.09, 8.05, kTowerHeight + 1000}});
  pickTheFlight();
  runSearch();

  ASSERT_GT(alignmentState().resultCount.value_or(0), 1);
  EXPECT_FALSE(tab_->isRunning());
  EXPECT_EQ(alignmentOverlayState().hitsTarget.value(), AlignmentTarget::track);
  EXPECT_EQ(alignmentOverlayState().bodyName.value(), "Jet");
  const auto hits = alignmentOverlayState().publishedHits.value();
  ASSERT_TRUE(hits);
  ASSERT_EQ(static_cast<int>(hits->size()), *alignmentState().resultCount);
  for (const AlignmentHit& hit : *hits) {
    // South of the tower, where the line from the jet over the top comes
    // down to the ground (no camera height is set): 100 m x (10 to 10.8 km)
    // / 1 km on a plain (the Earth's curve adds 1 %), seen at atan(100 m / distance).
    EXPECT_LT(hit.spot.latitude, kPin.latitude);
    EXPECT_NEAR(hit.distance, common::distanceBetween(hit.spot, kPin), 15);
    EXPECT_GT(hit.distance, 995);
    EXPECT_LT(hit.distance, 1100);
    EXPECT_NEAR(hit.apparentAltitude, std::atan2(kTowerHeight, hit.distance) * 180 / std::numbers::pi, 0.1);
    EXPECT_GE(hit.timeMs, kStartMs);
    EXPECT_LE(hit.timeMs, kStartMs + 60'000);
  }
  for (std::size_t i = 1; i < hits->size(); ++i) {
    EXPECT_GE(common::distanceBetween((*hits)[i - 1].spot, (*hits)[i].spot), 20) << "spots keep their spacing";
  }
  // No map view shows them: the map moves onto the tower.
  const auto& move = map::homeMapCamera().pendingCameraMove();
  ASSERT_TRUE(move);
  EXPECT_EQ(move->target, kPin);
  snapshot("alignment_track_run_spots");
}

TEST_F(AlignmentTrackRunPathTest, AFlightBelowTheTopGivesNoSpotAndSaysSo) {
  storeFlight({{46.09, 7.95, 50}, {46.09, 8.05, 50}});
  pickTheFlight();
  runSearch();
  EXPECT_EQ(alignmentState().resultCount.value_or(0), 0);
  EXPECT_FALSE(tab_->isRunning());
  // After the message that the track layer was turned on.
  EXPECT_TRUE(testing::runLoopUntil([&] {
    clock_.advance(std::chrono::milliseconds(200));
    return shows("No Jet alignment");
  }));
  snapshot("alignment_track_run_no_spots");
}

}  // namespace
}  // namespace orvane::planning
