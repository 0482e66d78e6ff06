// The ephemeris page's track tool in the started app: a screen that names a
// track in the page's track slot gets the track's placement header and time
// panel in place of the tabs; clearing the slot closes the tool.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/context/planning_context.h"
#include "home/date_time/time_slider_state.h"
#include "home/shell/ui/home_side_split.h"
#include "map/selection/ui/tracks/track_embed_view.h"
#include "map/selection/ui/tracks/track_placement_header.h"
#include "map/selection/ui/tracks/track_time_panel_view.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/track_index.h"

namespace orvane::root {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

constexpr std::int64_t kStart = 1'700'000'000'000;

class TrackEmbedPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1000}; }

  void TearDown() override {
    planning::EphemerisSlots::instance().trackEmbedId.setValue(std::nullopt);
    common::context::PlanningContext::instance().clearPlanningTime();
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    if (user_data::trackIndex().findTrack(sid)) runTask(user_data::trackIndex().deleteTrack(sid));
    orvane::testing::AppStartTest::TearDown();
  }

  planning::EphemerisPage* openEphemerisPage() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
    auto* page = view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris"));
    if (page == nullptr) return nullptr;
    // The panel open, so that the tool's frame shows whole.
    home::TimeSliderState::instance().setTimeScaleStep(0);
    settle();
    return page;
  }

  std::string sid = "embedtrack01";
};

TEST_F(TrackEmbedPathTest, TheTrackSlotOpensTheTrackToolAndClearingItClosesIt) {
  const json samples = json::array({json::array({46.0, 7.0, 2, 1000.0, kStart, nullptr, nullptr}),
                                    json::array({46.05, 7.1, 2, 3000.0, kStart + 900'000, nullptr, nullptr})});
  const json document = {{"t", "Morning flight"}, {"s", samples}, {"os", kStart}, {"oe", kStart + 900'000},
                         {"k", 0},                {"tm", 0},      {"n", 2},      {"vis", true}};
  runTask(user_data::userDataSyncService().saveUserDataItem(document.dump(), user_data::OrvaneUserDataKind::track, sid));
  // Stored while the started app's first load of the tracks may still run:
  // a second load then must not keep the map's track layer rebuilding.
  runTask(user_data::trackIndex().load());
  planning::EphemerisPage* page = openEphemerisPage();
  ASSERT_NE(page, nullptr);
  common::context::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(kStart + 300'000, true), false);

  planning::EphemerisSlots::instance().trackEmbedId.setValue(sid);
  map::TrackEmbedView* tool = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    tool = dynamic_cast<map::TrackEmbedView*>(page->toolView());
    return tool != nullptr && tool->isVisible() && tool->header()->timelineLoaded();
  })) << "the track slot embeds the track tool";
  // The opened tool sends the panel to its rest level; open it to show the tool whole.
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  const auto* title = tool->findChild<QLabel*>(QStringLiteral("trackPlacementTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Morning flight");
  EXPECT_NE(tool->header()->sightChip(), nullptr) << "the planning time lies within the flight";
  EXPECT_NE(tool->timePanel()->row(), nullptr);
  snapshot("track_tool_in_ephemeris_page");

  planning::EphemerisSlots::instance().trackEmbedId.setValue(std::nullopt);
  EXPECT_TRUE(runLoopUntil([&] {
    settle();
    return dynamic_cast<map::TrackEmbedView*>(page->toolView()) == nullptr;
  })) << "an empty slot closes the tool";
}

}  // namespace
}  // namespace orvane::root
