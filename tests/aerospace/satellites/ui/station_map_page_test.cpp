// The station map page's side of the web map: what it builds the page from,
// when it sends the live updates and what it shows without a web engine.
#include "aerospace/satellites/ui/station_map_page.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/core/satellite_now_state.h"
#include "common/context/live_clock_tick.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/recording_web_page.h"

namespace orvane::aerospace {
namespace {

const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

StationMapRequest issRequest() {
  const TleRecord iss = parseTle(kIss);
  return {.elementSet = iss, .stationName = "ISS", .time = elementSetEpoch(iss), .observerLatitude = 48.1,
          .observerLongitude = 11.6, .corridorHalfLengthKm = 80};
}

TEST(StationUpdatePayload, HoldsTheSubpointAndTheTrackInThatOrder) {
  StationMapData data;
  data.subpoint = {51.5, -0.1};
  for (int i = 0; i < 25; ++i) data.track.push_back({50.0 + i * 0.1, -10.0 + i});
  const nlohmann::ordered_json payload = stationUpdatePayload(data);
  ASSERT_EQ(payload.size(), 2u);
  EXPECT_EQ(payload.begin().key(), "subpoint");
  EXPECT_EQ(payload["subpoint"], nlohmann::ordered_json::array({51.5, -0.1}));
  EXPECT_EQ(payload["track"].size(), 25u);
  EXPECT_EQ(stationUpdateScript(data).rfind("updateStation({\"subpoint\":[51.5,-0.1],\"track\":[[50.0,-10.0],", 0), 0u);
  EXPECT_TRUE(stationUpdateScript(data).ends_with("]]});"));
}

TEST(StationMapData, TheTrackRunsAnHourEitherSideInFiveMinuteSteps) {
  const StationMapRequest request = issRequest();
  const StationMapData data = computeStationMapData(request.elementSet, request.time, 48.1, 11.6);
  ASSERT_EQ(data.track.size(), 25u);
  EXPECT_EQ(data.track[12], data.subpoint);
  EXPECT_EQ(data.observer, (LatLngPair{48.1, 11.6}));
  EXPECT_NEAR(data.heightKm, 350, 60);
}

class StationMapPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&window, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&window, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    window.resize(480, 640);
    pinned = issRequest().time.add(base::Duration::minutes(10));
    common::PlanningContext::instance().applyPlanningTime(pinned);
  }
  void TearDown() override {
    common::PlanningContext::instance().clearPlanningTime();
    // The planning context's sky work for the pinned times runs on the shared
    // pool; it ends here rather than in the next test's time.
    QThreadPool::globalInstance()->waitForDone(60000);
    QCoreApplication::processEvents();
  }
  StationMapPage* open() {
    auto* page = new StationMapPage(issRequest(), &window);
    page->resize(window.size());
    window.show();
    QCoreApplication::processEvents();
    return page;
  }
  void tick() { common::liveClockTick().setValue(common::liveClockTick().value() + 1); }

  QWidget window;
  base::DateTime pinned;
};

TEST_F(StationMapPageTest, TicksBeforeThePageHasLoadedRecomputeButSendNothing) {
  orvane::testing::RecordingWebPages pages;
  StationMapPage* page = open();
  ASSERT_NE(pages.last(), nullptr);
  EXPECT_TRUE(page->htmlLoaded());
  EXPECT_NE(pages.record->html.indexOf("updateStation"), -1);
  tick();
  EXPECT_EQ(page->track()->time.millisecondsSinceEpoch(), pinned.millisecondsSinceEpoch());
  EXPECT_TRUE(pages.record->scriptsStartingWith("updateStation(").isEmpty());

  pages.last()->finishLoad(true);
  tick();
  const QStringList sent = pages.record->scriptsStartingWith("updateStation(");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.front().toStdString(), stationUpdateScript(page->track()->mapData));
  // A change of the planning time sends one more.
  common::PlanningContext::instance().applyPlanningTime(pinned.add(base::Duration::minutes(1)));
  QCoreApplication::processEvents();
  EXPECT_GE(pages.record->scriptsStartingWith("updateStation(").size(), 2);
}

TEST_F(StationMapPageTest, WithoutAWebEngineThePanelShowsUnderAGlobe) {
  StationMapPage* page = open();
  EXPECT_EQ(page->webController(), nullptr);
  ASSERT_NE(page->infoPanel(), nullptr);
  EXPECT_TRUE(page->infoPanel()->titleText().startsWith(QStringLiteral("ISS · ")));
  EXPECT_TRUE(page->infoPanel()->subpointText().startsWith(QStringLiteral("Subpoint ")));
  EXPECT_TRUE(page->infoPanel()->subpointText().contains(QStringLiteral(" · altitude ")));
  EXPECT_EQ(page->scaffold()->params().title, QStringLiteral("ISS Map"));
  tick();  // nothing to send, nothing breaks
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/station_map_page_no_engine.png"));
}

TEST_F(StationMapPageTest, ASetThatCannotBePropagatedSaysTheMapCannotBeShown) {
  orvane::testing::RecordingWebPages pages;
  StationMapRequest request = issRequest();
  request.elementSet = parseTle(
      "FALLEN\n1 99999U 98067A   08264.51782528 -.00002182  00000-0  99999-0 0  2927\n"
      "2 99999  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");
  request.time = request.time.add(base::Duration::days(10));
  auto* page = new StationMapPage(request, &window);
  page->resize(window.size());
  window.show();
  QCoreApplication::processEvents();
  EXPECT_FALSE(page->track().has_value());
  EXPECT_EQ(pages.last(), nullptr);
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/station_map_page_error.png"));
}

}  // namespace
}  // namespace orvane::aerospace
