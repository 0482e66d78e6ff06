// The station map page's side of the web map: what it builds the page from,
// when it sends the live updates, how a transit view draws its transit and
// what it shows without a web engine.
#include "aerospace/satellites/ui/station_map_page.h"

#include <gtest/gtest.h>

#include <QThreadPool>
#include <cmath>
#include <limits>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/core/satellite_now_state.h"
#include "aerospace/satellites/core/transit_centre_point.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "common/context/live_clock_tick.h"
#include "common/context/planning_context.h"
#include "common/format/small_values.h"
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

// Checks the station map from its data up to the page. The first tests cover the parts without a
// window: the update payload and script, the computed track, and the request's way through JSON.
// The page tests then pin the planning time, open a page and read its state, its panel texts and
// the scripts a recording web page received. A request without a prediction is a live view that
// follows the clock and the planning time; one with a prediction stays at its own time. The
// recorder has to exist before the page is opened, because without one the page has no web
// controller.
const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

// Leaves the prediction unset, so this is a live view. The time is the epoch of the element set
// itself, and the 80 km comes back in the panel's corridor text.
StationMapRequest issRequest() {
  const TleRecord iss = parseTle(kIss);
  return {.elementSet = iss, .stationName = "ISS", .time = elementSetEpoch(iss), .observerLatitude = 48.1,
          .observerLongitude = 11.6, .corridorHalfLengthKm = 80};
}

TEST(StationUpdatePayload, HoldsTheSubpointAndTheTrackInThatOrder) {
  StationMapData data;
  data.subpoint = {51.5, -0.1};
  // Latitudes go up by 0.1 and longitudes by 1 from (50.0, -10.0), so the first point is the
  // [50.0,-10.0] that the script check below looks for.
  for (int i = 0; i < 25; ++i) data.track.push_back({50.0 + i * 0.1, -10.0 + i});
  // ordered_json keeps the order of insertion, so the test can ask which key comes first.
  const nlohmann::ordered_json payload = stationUpdatePayload(data);
  ASSERT_EQ(payload.size(), 2u);
  EXPECT_EQ(payload.begin().key(), "subpoint");
  EXPECT_EQ(payload["subpoint"], nlohmann::ordered_json::array({51.5, -0.1}));
  EXPECT_EQ(payload["track"].size(), 25u);
  // rfind with position 0 can match only at the start, so a result of 0 means that the script
  // begins with this text.
  EXPECT_EQ(stationUpdateScript(data).rfind("updateStation({\"subpoint\":[51.5,-0.1],\"track\":[[50.0,-10.0],", 0), 0u);
  // The brackets close the last point and the track, the brace closes the object and the
  // parenthesis closes the call.
  EXPECT_TRUE(stationUpdateScript(data).ends_with("]]});"));
}

TEST(StationMapData, TheTrackRunsAnHourEitherSideInFiveMinuteSteps) {
  const StationMapRequest request = issRequest();
  const StationMapData data = computeStationMapData(request.elementSet, request.time, 48.1, 11.6);
  // An hour in five-minute steps is 12 points on each side, plus the one at the time itself, which
  // sits at index 12.
  ASSERT_EQ(data.track.size(), 25u);
  EXPECT_EQ(data.track[12], data.subpoint);
  EXPECT_EQ(data.observer, (LatLngPair{48.1, 11.6}));
  // The orbit is not a perfect circle, so the height is only held to between 290 and 410 km.
  EXPECT_NEAR(data.heightKm, 350, 60);
}

// The transit the ISS makes of the Sun nearest to the request's time, seen
// from the request's observer.
StationTransitPrediction issSunTransit() {
  const StationMapRequest request = issRequest();
  // The prediction carries its own time, which need not be the request's; tests that open a page
  // with it copy that time into the request.
  return kStationTransitEngine.predictStationTransit({.name = "ISS", .elements = request.elementSet, .sizeKm = 0.109},
                                                     TransitTarget::sun, request.time, request.observerLatitude,
                                                     request.observerLongitude);
}

TEST(StationMapRequestJson, APredictionTravelsWithTheRequestAndAMissingOneIsTheLiveView) {
  StationMapRequest request = issRequest();
  EXPECT_FALSE(stationMapRequestFromJson(stationMapRequestToJson(request)).prediction) << "the live view";
  // Starts from a computed prediction, then changes the target and makes one distance NaN, so that
  // both must survive the round trip.
  StationTransitPrediction prediction = issSunTransit();
  prediction.target = TransitTarget::moon;
  prediction.outsideKm = std::numeric_limits<double>::quiet_NaN();
  request.prediction = prediction;
  const nlohmann::json json = stationMapRequestToJson(request);
  EXPECT_EQ(json["prediction"]["target"], "Moon");
  const StationMapRequest back = stationMapRequestFromJson(json);
  // The checks below read through the optional, so the test has to stop here if it is empty.
  ASSERT_TRUE(back.prediction);
  EXPECT_EQ(back.prediction->target, TransitTarget::moon);
  EXPECT_EQ(back.prediction->time, prediction.time);
  EXPECT_EQ(back.prediction->halfWidthKm, prediction.halfWidthKm);
  EXPECT_EQ(back.prediction->sunlit, prediction.sunlit);
  // NaN is not equal to itself, so EXPECT_EQ could not check this value.
  EXPECT_TRUE(std::isnan(back.prediction->outsideKm)) << "a value never worked out stays so";
  // One fault per round: an unknown target name, milliseconds that are not a whole number, and
  // text in place of a number.
  for (const auto& [member, value] : {std::pair<const char*, nlohmann::json>{"target", "Pluto"},
                                      {"timeMillis", 1.5},
                                      {"halfWidthKm", "wide"}}) {
    SCOPED_TRACE(member);
    // A fresh copy each time, so that exactly one member is wrong in each round.
    nlohmann::json spoiled = json;
    spoiled["prediction"][member] = value;
    // The JSON library's own type errors are not std::invalid_argument, so one that got through
    // unconverted would fail here.
    EXPECT_THROW(stationMapRequestFromJson(spoiled), std::invalid_argument);
  }
}

class StationMapPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&window, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&window, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    window.resize(480, 640);
    // Ten minutes past the request's time, so a track at the pinned time shows that the page
    // follows the planning time and not the time it was opened with.
    pinned = issRequest().time.add(base::Duration::minutes(10));
    common::PlanningContext::instance().applyPlanningTime(pinned);
  }
  void TearDown() override {
    // The planning context is one shared instance, so a time left pinned would carry over into the
    // next test.
    common::PlanningContext::instance().clearPlanningTime();
    // The planning context's sky work for the pinned times runs on the shared
    // pool; it ends here rather than in the next test's time.
    QThreadPool::globalInstance()->waitForDone(60000);
    // Delivers what the finished pool work has queued for this thread while the window still
    // exists.
    QCoreApplication::processEvents();
  }
  // Returns a page that is sized, shown and has handled its pending events. The window owns it,
  // though a test may delete it earlier.
  StationMapPage* open(StationMapRequest request = issRequest()) {
    auto* page = new StationMapPage(std::move(request), &window);
    page->resize(window.size());
    window.show();
    page->show();  // a page made after the window showed
    QCoreApplication::processEvents();
    return page;
  }
  // Stands in for the running clock: adding one makes each call a change of value, without any
  // waiting.
  void tick() { common::liveClockTick().setValue(common::liveClockTick().value() + 1); }

  QWidget window;
  base::DateTime pinned;
};

TEST_F(StationMapPageTest, TicksBeforeThePageHasLoadedRecomputeButSendNothing) {
  orvane::testing::RecordingWebPages pages;
  StationMapPage* page = open();
  ASSERT_NE(pages.last(), nullptr);
  // The page has its HTML by now, but the load has not been reported as finished, and that report
  // is what the updates wait for.
  EXPECT_TRUE(page->htmlLoaded());
  EXPECT_NE(pages.record->html.indexOf("updateStation"), -1);
  tick();
  // The recomputing does not wait for the load; only the sending does.
  EXPECT_EQ(page->track()->time.millisecondsSinceEpoch(), pinned.millisecondsSinceEpoch());
  EXPECT_TRUE(pages.record->scriptsStartingWith("updateStation(").isEmpty());

  pages.last()->finishLoad(true);
  tick();
  const QStringList sent = pages.record->scriptsStartingWith("updateStation(");
  // The load and one tick together give exactly one script, built from the map data that the page
  // holds at this moment.
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.front().toStdString(), stationUpdateScript(page->track()->mapData));
  // A change of the planning time sends one more.
  common::PlanningContext::instance().applyPlanningTime(pinned.add(base::Duration::minutes(1)));
  QCoreApplication::processEvents();
  // At least two rather than exactly two, so a further update during event handling does not fail
  // the test.
  EXPECT_GE(pages.record->scriptsStartingWith("updateStation(").size(), 2);
}

TEST_F(StationMapPageTest, WithoutAWebEngineThePanelShowsUnderAGlobe) {
  // No recorder is made in this test, which is what leaves the page without a web engine.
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
  // The recorder makes a web engine available, so the null page below means that none was asked
  // for, not that none could be had.
  orvane::testing::RecordingWebPages pages;
  StationMapRequest request = issRequest();
  // In element set notation the drag term 99999-0 is 0.99999, where the -11606-4 in kIss is only
  // -0.000011606. The remaining orbit values are those of kIss.
  request.elementSet = parseTle(
      "FALLEN\n1 99999U 98067A   08264.51782528 -.00002182  00000-0  99999-0 0  2927\n"
      "2 99999  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");
  request.time = request.time.add(base::Duration::days(10));
  // Made before the window is shown, so showing the window shows the page too.
  auto* page = new StationMapPage(request, &window);
  page->resize(window.size());
  window.show();
  QCoreApplication::processEvents();
  EXPECT_FALSE(page->track().has_value());
  EXPECT_EQ(pages.last(), nullptr);
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/station_map_page_error.png"));
}

TEST_F(StationMapPageTest, ATransitViewDrawsItsCorridorAndStaysAtItsTime) {
  orvane::testing::RecordingWebPages pages;
  // An observer on the centre line of the ISS's first Sun transit high in
  // the sky after the set's epoch.
  StationMapRequest request = issRequest();
  SatelliteTracker tracker = initOrbitPropagator(request.elementSet);
  std::optional<TransitCentrePoint> centre;
  // Looks at one day in two-minute steps and stops at the first centre point with the Sun above 20
  // degrees.
  for (int minute = 0; minute < 24 * 60 && !centre; minute += 2) {
    centre = transitCentrePointAt(tracker, TransitTarget::sun, request.time.add(base::Duration::minutes(minute)));
    // Clearing the value keeps the loop going: a transit with the Sun at 15 degrees is dropped,
    // one at 35 degrees ends the search.
    if (centre && centre->bodyAltitudeDeg <= 20) centre.reset();
  }
  ASSERT_TRUE(centre) << "no Sun transit found";
  request.observerLatitude = centre->point.latitude;
  request.observerLongitude = centre->point.longitude;
  // Predicted again for the new observer, since the centre line moves with the station and the
  // earlier prediction belongs to another place.
  request.prediction = kStationTransitEngine.predictStationTransit(
      {.name = "ISS", .elements = request.elementSet, .sizeKm = 0.109}, TransitTarget::sun, centre->time,
      request.observerLatitude, request.observerLongitude);
  // The request must carry the transit's own time, which is checked again after the tick below.
  request.time = request.prediction->time;
  StationMapPage* page = open(request);
  ASSERT_TRUE(page->track());
  ASSERT_TRUE(page->track()->transit);
  ASSERT_TRUE(page->track()->transit->outline) << "the strip around the observer";
  EXPECT_TRUE(page->infoPanel()->transitText().startsWith(QStringLiteral("Sun transit · "))) << "the observer stands on the path";
  EXPECT_EQ(page->track()->mapData.track.size(), 25u);
  EXPECT_NE(pages.record->html.indexOf("\"live\":false"), -1);
  EXPECT_NE(pages.record->html.indexOf("\"corridorPolygon\":[["), -1);
  EXPECT_EQ(page->infoPanel()->corridorText(), QString::fromStdString("Transit zone: where to shoot within 80 km · half-width ~" +
                                                                       common::formatKmOrMiles(request.prediction->halfWidthKm)));
  // Fixed in time: neither the clock nor the planning time moves it.
  pages.last()->finishLoad(true);
  tick();
  common::PlanningContext::instance().applyPlanningTime(pinned.add(base::Duration::minutes(3)));
  QCoreApplication::processEvents();
  EXPECT_EQ(page->track()->time, request.prediction->time);
  EXPECT_TRUE(pages.record->scriptsStartingWith("updateStation(").isEmpty());
}

TEST_F(StationMapPageTest, ThePanelSaysHowTheObserverStandsToTheTransit) {
  struct Case {
    const char* name;
    TransitTarget target;
    double centreKm, outsideKm, durationS;
    const char* line;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 5.25 is shown as 5.3. One centimetre outside (0.00001 km) still reads as a near miss with an
  // edge of 0.0 km, while one millimetre (0.000001 km) with a duration of 0.45 s reads as a
  // transit. A NaN edge or centre distance leaves the line empty.
  for (const Case& c : {Case{"near miss", TransitTarget::sun, 5.25, 3.2, 0, "Sun near miss · center 5.3 km · edge 3.2 km"},
                        Case{"just outside", TransitTarget::moon, 2.0, 0.00001, 0, "Moon near miss · center 2.0 km · edge 0.0 km"},
                        Case{"on the path", TransitTarget::moon, 0.4, 0.000001, 0.45, "Moon transit · 0.5s"},
                        Case{"edge unknown", TransitTarget::sun, 12, nan, 3, ""},
                        Case{"centre unknown", TransitTarget::sun, nan, 3.2, 0, ""}}) {
    SCOPED_TRACE(c.name);
    StationMapRequest request = issRequest();
    StationTransitPrediction prediction = issSunTransit();
    prediction.target = c.target;
    prediction.centreLineDistanceKm = c.centreKm;
    prediction.outsideKm = c.outsideKm;
    prediction.durationS = c.durationS;
    prediction.halfWidthKm = 2.5;
    request.prediction = prediction;
    // Same rule as in the corridor test: a request with a prediction is opened at the prediction's
    // time.
    request.time = prediction.time;
    StationMapPage* page = open(request);
    EXPECT_EQ(page->infoPanel()->transitText().toStdString(), c.line);
    // The corridor line does not depend on the observer, so it stays even when the transit line is
    // empty.
    EXPECT_EQ(page->infoPanel()->corridorText(), "Transit zone: where to shoot within 80 km · half-width ~2.5 km");
    // Wrapping the literal in std::string compares the characters; two plain char pointers would
    // compare addresses.
    if (c.name == std::string("near miss") || c.name == std::string("on the path")) {
      const QString picture = c.durationS > 0 ? "/station_map_page_transit.png" : "/station_map_page_near_miss.png";
      EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + picture));
    }
    // Removes the page from the window at once, so the next case and its picture do not share the
    // window with it.
    delete page;
  }
  // The live view has neither line.
  EXPECT_TRUE(open()->infoPanel()->transitText().isEmpty());
}

}  // namespace
}  // namespace orvane::aerospace
