/*
 * Runs the tide data controller against in-memory services and checks what it shows, requests,
 * logs and publishes on the map. Most tests set a planning place, fill FakeServices with station
 * lists, build and start a controller through the fixture's started(), then read its public fields
 * next to the requests the fake recorded. The lists have to be in place before started(), which
 * runs the event loop until the first load has ended. Place, planning time, pinned station and
 * chart span are shared by the whole process, so the fixture puts them back between tests. The
 * last test calls the function that picks the map points directly, without a controller.
 */
#include "weather/tides/tide_data_controller.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/message_lookup.h"
#include "map/state/network_restored_signal.h"
#include "root/locales/message_classes.h"
#include "source_answers.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "weather/tides/pinned_tide_station.h"
#include "weather/tides/tide_chart_span.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using tidetest::answerOf;
using tidetest::failureOf;

// The name is built from the id, which the label checks at the end of the file rely on: id "s1"
// gives "Station s1". A region, when set, is expected after a comma in the map label.
TideStation station(std::string id, double lat, double lng, TideProvider provider = TideProvider::noaa,
                    std::string region = {}) {
  return {id, "Station " + id, lat, lng, std::move(region), provider};
}

// A station `km` north of the place (1 degree of latitude = 111.19 km on the
// 12742 km sphere).
TideStation northOf(std::string id, double lat, double lng, double km, TideProvider provider = TideProvider::noaa) {
  // Moving along a meridian keeps the distance equal to `km` at any longitude; 3 km adds about
  // 0.027 degrees. That precision matters for the stations at 399 and 401 km, which sit just
  // either side of the 400 km reach.
  return station(std::move(id), lat + km / 111.19492664455873, lng, provider);
}

// Both ends are included, so 48 hours give 49 points. Heights repeat every six points, from 1.0 up
// to 2.0, which keeps the series from being flat.
TideDataSet hourlyData(DateTime from, int hours) {
  TideDataSet data;
  for (int i = 0; i <= hours; ++i) data.series.push_back({from.add(Duration::hours(i)), 1.0 + (i % 6) * 0.2});
  return data;
}

// The tide services as the test sets them up: station lists by provider
// (a provider without one fails with notFound), one answer for every data
// request, and the Moon's illumination.
struct FakeServices {
  std::map<TideProvider, TideStationsResult> lists;
  // Read anew at each request, so a test can swap in a failure or another series after the
  // controller has started.
  TideDataResult tides = answerOf(TideDataSet{});
  std::optional<double> moonPercent = 50;
  // Station key such as "noaa:near" with the requested start. An empty start means the request
  // named none, which is how a load without an earlier planning time appears here.
  std::vector<std::pair<std::string, std::optional<DateTime>>> tideRequests;
  std::vector<TideProvider> listRequests;

  // The lambdas hold a pointer to this object, so it must stay in place and outlive any controller
  // built from them. They look up the lists and answers at call time rather than copying them
  // here.
  TideDataServices services() {
    return {.loadStations = [this](TideProvider provider) -> TideStationFetch {
              listRequests.push_back(provider);
              const auto found = lists.find(provider);
              // Copies: co_return would move from the fake's own value.
              if (found != lists.end()) co_return TideStationsResult(found->second);
              co_return failureOf(FetchOutcome::notFound);
            },
            .fetchTides = [this](TideStation requested, std::optional<DateTime> from, int) -> TideDataFetch {
              tideRequests.emplace_back(tideStationKey(requested), from);
              co_return TideDataResult(tides);
            },
            .moonIlluminationPercent = [this](DateTime) -> QCoro::Task<std::optional<double>> { co_return moonPercent; }};
  }
};

// Controllers are locals of the test bodies, so they are gone before TearDown resets the shared
// state and before the window and the fake they use are destroyed.
class TideDataControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    // The controller gets its texts through the window, so this must come before one is built; the
    // expected messages below are the English ones.
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    common::markHomeScreenStateCreated();
    common::PlanningContext::instance().clearPlanningTime();
    resetPinnedTideStationForTesting();
    // The default series starts a day ago and runs 384 hours, ending about 15 days ahead, so it
    // covers the present with room on both sides. Tests that need a gap replace it.
    fake.tides = common::Fetched<TideDataSet>{.value = hourlyData(DateTime::now().subtract(Duration::days(1)), 24 * 16),
                  .fetchedAt = DateTime::now()};
  }
  // Setting the span back to one day matters as much as the rest: a test that leaves seven days
  // behind would change the starting value for the next controller.
  void TearDown() override {
    common::PlanningContext::instance().place().setValue(std::nullopt);
    common::PlanningContext::instance().clearPlanningTime();
    resetPinnedTideStationForTesting();
    tideChartSpan().setValue(Duration::days(1));
  }

  void placeAt(double lat, double lng) { common::setPlanningLocation({lat, lng}); }

  // With `panel` true the controller also publishes its station group on the map; with false it
  // acts as the front-page card. A load that never ends is reported as a failed expectation, but
  // the controller is still returned. The end of loading does not promise the tide regime, which
  // tests wait for separately.
  std::unique_ptr<TideDataController> started(bool panel = false) {
    auto controller = std::make_unique<TideDataController>(&window, panel, fake.services());
    controller->start();
    EXPECT_TRUE(testing::runLoopUntil([&] { return !controller->loading; }));
    return controller;
  }

  // Keeps the log's order and drops the severity, so comparing the whole vector also catches an
  // extra or repeated message.
  std::vector<std::string> issues(const TideDataController& controller) {
    std::vector<std::string> texts;
    for (const common::IssueLogEntry& entry : controller.issueLog.issueLogEntries()) texts.push_back(entry.message);
    return texts;
  }

  QWidget window;
  FakeServices fake;
};

constexpr double kLat = 47.6;
constexpr double kLng = -122.3;

TEST_F(TideDataControllerTest, ChoosesTheNearestStationAndReportsTheFailedCountriesOnce) {
  placeAt(kLat, kLng);
  // The farther station comes first, so taking the head of the list instead of comparing distances
  // would fail the test.
  fake.lists.insert_or_assign(TideProvider::noaa, answerOf(TideStationList{northOf("far", kLat, kLng, 30), northOf("near", kLat, kLng, 3)}));
  fake.lists.insert_or_assign(TideProvider::dfo, failureOf(FetchOutcome::server));
  // The fake answers notFound for a provider without a list. These three get their built-in
  // stations so that Canada's server error stays the failure under test.
  for (TideProvider builtIn : {TideProvider::hko, TideProvider::kartverket, TideProvider::linz}) {
    const auto stations = builtInTideStations(builtIn);
    fake.lists.insert_or_assign(builtIn, answerOf(TideStationList(stations.begin(), stations.end())));
  }
  // Nearly full Moon: spring tides come around full and new Moon, so the regime below must be
  // spring.
  fake.moonPercent = 95;
  auto controller = started();

  ASSERT_TRUE(controller->station);
  EXPECT_EQ(controller->station->id, "near");
  EXPECT_EQ(controller->provider, TideProvider::noaa);
  EXPECT_FALSE(controller->noStationNearby);
  ASSERT_TRUE(controller->tideData);
  EXPECT_EQ(fake.tideRequests.size(), 1u);
  // No planning time is set, so the first load asks without a start.
  EXPECT_EQ(fake.tideRequests[0].second, std::nullopt);
  // The regime comes from its own asynchronous answer and may still be missing when loading ends,
  // hence the second wait.
  EXPECT_TRUE(testing::runLoopUntil([&] { return controller->regime.has_value(); }));
  EXPECT_EQ(controller->regime, TideRegime::spring);
  EXPECT_EQ(issues(*controller),
            std::vector<std::string>{"Couldn't load tide stations for Canada — Server error, try again later"});
  EXPECT_TRUE(controller->failuresByProvider.contains(TideProvider::dfo));
  // The front-page card publishes nothing on the map.
  EXPECT_NE(map::tideMapGroupOwner(), controller.get());
}

TEST_F(TideDataControllerTest, APreferredStationBeyond400KmGivesWayToTheNearestWithinReach) {
  placeAt(kLat, kLng);
  fake.lists.insert_or_assign(TideProvider::noaa, answerOf(TideStationList{northOf("pinned", kLat, kLng, 401), northOf("within", kLat, kLng, 399)}));
  // front() is the station at 401 km. It must be pinned before the start, since the first load
  // already decides between the pin and the nearest station.
  testing::runTask(setPinnedTideStation(tideStationChoiceOf(fake.lists.at(TideProvider::noaa)->value.front())));
  auto controller = started(true);
  // Falling back leaves the preference itself untouched; only the station in use differs from it.
  EXPECT_EQ(controller->preferredStationId, "pinned");
  ASSERT_TRUE(controller->station);
  EXPECT_EQ(controller->station->id, "within");
  ASSERT_EQ(map::tideMapGroupOwner(), controller.get());
  EXPECT_EQ(map::tideMapGroup().value()->focus.key, "noaa:within");
}

TEST_F(TideDataControllerTest, NoStationWithinReachLoadsNothingAndPublishesNoGroup) {
  placeAt(kLat, kLng);
  fake.lists.insert_or_assign(TideProvider::noaa, answerOf(TideStationList{northOf("far", kLat, kLng, 401)}));
  // Started as a panel on purpose: a card publishes no group anyway, so the null check below would
  // prove nothing.
  auto controller = started(true);
  EXPECT_TRUE(controller->noStationNearby);
  EXPECT_TRUE(fake.tideRequests.empty());
  EXPECT_FALSE(controller->tideData);
  EXPECT_EQ(map::tideMapGroup().value(), nullptr);
}

// Only NOAA is given an answer, a timeout; the other providers fail with the fake's notFound.
// Still a single entry is expected, carrying the timeout's text. The inner scope ends the first
// controller before the pin is set, so the one tide request counted at the end belongs to the
// second.
TEST_F(TideDataControllerTest, AllListsFailingIsAnErrorWithoutAPinAndAWarningWithOne) {
  placeAt(kLat, kLng);
  fake.lists.insert_or_assign(TideProvider::noaa, failureOf(FetchOutcome::timeout));
  {
    auto controller = started();
    ASSERT_EQ(controller->issueLog.issueLogEntries().size(), 1u);
    EXPECT_EQ(controller->issueLog.issueLogEntries()[0].level, common::CardSeverity::error);
    EXPECT_EQ(controller->issueLog.issueLogEntries()[0].message, "Request timed out");
    EXPECT_TRUE(fake.tideRequests.empty());
  }
  testing::runTask(setPinnedTideStation(TideStationChoice{
      .id = "9447130", .latitude = kLat, .longitude = kLng, .name = "Seattle", .provider = TideProvider::noaa}));
  auto controller = started();
  EXPECT_EQ(controller->issueLog.issueLogEntries()[0].level, common::CardSeverity::warning);
  ASSERT_TRUE(controller->station);
  // No list was loaded, so this name can only come from the pin, which carries id, position, name
  // and provider. That is enough to fetch tides, and the failure drops to a warning.
  EXPECT_EQ(controller->station->name, "Seattle");
  EXPECT_EQ(fake.tideRequests.size(), 1u);
  EXPECT_TRUE(controller->tideData);
}

// Without a place there is no distance to measure, so neither the nearest station nor the 400 km
// limit can apply. With no pin nothing is chosen, although two stations were loaded; with one, the
// pinned station is taken wherever it lies.
TEST_F(TideDataControllerTest, WithoutAPlaceOnlyThePreferredStationIsTakenAndNoPointsAreMade) {
  common::PlanningContext::instance().place().setValue(std::nullopt);
  const TideStation far = station("far", -41.0, 174.0);
  fake.lists.insert_or_assign(TideProvider::noaa, answerOf(TideStationList{station("other", 10, 10), far}));
  {
    auto controller = started(true);
    EXPECT_FALSE(controller->station);
    EXPECT_TRUE(controller->noStationNearby);
  }
  testing::runTask(setPinnedTideStation(tideStationChoiceOf(far)));
  auto controller = started(true);
  ASSERT_TRUE(controller->station);
  EXPECT_EQ(controller->station->id, "far");
  // The group exists because a station is selected; only its list of surrounding points is empty,
  // as there is no centre to gather them around.
  ASSERT_NE(map::tideMapGroup().value(), nullptr);
  EXPECT_TRUE(map::tideMapGroup().value()->points.empty());
}

TEST_F(TideDataControllerTest, APinnedKartverketStationNeedsAName) {
  placeAt(59.9, 10.7);
  testing::runTask(setPinnedTideStation(TideStationChoice{
      .id = "59.9100,10.7500", .latitude = 59.91, .longitude = 10.75, .name = "", .provider = TideProvider::kartverket}));
  // Built directly and not started, so no load interferes. The preferred id and provider are
  // therefore set by hand before usePinnedStation is called.
  TideDataController controller(&window, false, fake.services());
  controller.preferredStationId = "59.9100,10.7500";
  controller.preferredProvider = TideProvider::kartverket;
  // An empty optional means the pin cannot be used and no load was begun; a usable pin gives back
  // a task that has to finish before the station is checked.
  EXPECT_FALSE(controller.usePinnedStation(59.9, 10.7).has_value());
  testing::runTask(setPinnedTideStation(TideStationChoice{
      .id = "59.9100,10.7500", .latitude = 59.91, .longitude = 10.75, .name = "Oslo", .provider = TideProvider::kartverket}));
  std::optional<QCoro::Task<>> load = controller.usePinnedStation(59.9, 10.7);
  ASSERT_TRUE(load.has_value());
  testing::runTask(std::move(*load));
  EXPECT_EQ(controller.station->name, "Oslo");
}

TEST_F(TideDataControllerTest, AMoveUnder5KmKeepsTheDataAnd5KmReloads) {
  placeAt(kLat, kLng);
  fake.lists.insert_or_assign(TideProvider::noaa, answerOf(TideStationList{northOf("near", kLat, kLng, 3)}));
  auto controller = started();
  // Baseline after the first load; a later rise in list requests is the sign of a reload.
  const std::size_t lists = fake.listRequests.size();
  placeAt(kLat + 4.9 / 111.19492664455873, kLng);
  QCoreApplication::processEvents();  // the fakes answer at once: nothing is left pending
  EXPECT_EQ(fake.listRequests.size(), lists);
  // 5 km, a hair over so that rounding of the haversine cannot bring it under.
  placeAt(kLat + 5.000001 / 111.19492664455873, kLng);
  // This place is only about 0.1 km from the previous one. The reload shows that the distance
  // counts from where the data was loaded, so small moves add up instead of each starting afresh.
  EXPECT_TRUE(testing::runLoopUntil([&] { return fake.listRequests.size() > lists; }));
}

TEST_F(TideDataControllerTest, APlanningTimeMoreThan18HoursAgoAsksFromAWeekBeforeItsMidnightOnce) {
  placeAt(kLat, kLng);
  fake.lists.insert_or_assign(TideProvider::noaa, answerOf(TideStationList{northOf("near", kLat, kLng, 3)}));
  // A series of the next hours only, so that earlier windows are not covered.
  fake.tides->value = hourlyData(DateTime::now(), 48);
  auto controller = started();
  ASSERT_EQ(fake.tideRequests.size(), 1u);

  // 17 hours back lies before the series' first point but within the 18 hours, so the wanted start
  // stays the empty one.
  common::PlanningContext::instance().applyPlanningTime(DateTime::now().subtract(Duration::hours(17)));
  QCoreApplication::processEvents();  // the fakes answer at once: nothing is left pending
  // Uncovered, but the wanted start is "now", as requested before.
  EXPECT_EQ(fake.tideRequests.size(), 1u);

  const DateTime past = DateTime::now().subtract(Duration::hours(19));
  common::PlanningContext::instance().applyPlanningTime(past);
  // Waiting for the request alone is not enough: the refetch must also have ended before its start
  // is checked and the planning time moves again.
  ASSERT_TRUE(testing::runLoopUntil([&] { return fake.tideRequests.size() == 2 && !controller->refetchInFlight; }));
  // For example, a planning time of 10 March 15:00 asks from 3 March 00:00, local time.
  const DateTime expected = localMidnightOf(past).subtract(Duration::days(7));
  EXPECT_EQ(fake.tideRequests[1].second, expected);
  EXPECT_EQ(controller->lastRequestedStart, expected);

  // The fake's answer again starts at the present, so the window is still uncovered. What prevents
  // a third request is that the wanted start equals the one already asked for.
  common::PlanningContext::instance().applyPlanningTime(past.add(Duration::minutes(1)));
  QCoreApplication::processEvents();  // the fakes answer at once: nothing is left pending
  EXPECT_EQ(fake.tideRequests.size(), 2u);
}

TEST_F(TideDataControllerTest, AnObservationOlderThanThreeHoursRaisesTheStaleWarning) {
  placeAt(kLat, kLng);
  fake.lists.insert_or_assign(TideProvider::noaa, answerOf(TideStationList{northOf("near", kLat, kLng, 3)}));
  fake.tides->value.observedHeight = 1.0;
  // Five seconds short of three hours, which leaves the load time to finish before the limit is
  // crossed.
  fake.tides->value.observedAt = DateTime::now().subtract(Duration::hours(3)).add(Duration::seconds(5));
  EXPECT_FALSE(started()->staleWarning);
  // One minute past the limit, which the message must show as "3h 1m".
  fake.tides->value.observedAt = DateTime::now().subtract(Duration::hours(3) + Duration::minutes(1));
  auto controller = started();
  ASSERT_TRUE(controller->staleWarning);
  EXPECT_EQ(*controller->staleWarning,
            "NOAA CO-OPS hasn't updated this feed in 3h 1m — likely a source outage, not an app issue.");
  // From the cache: no stale warning, the offline warning and the saved time.
  fake.tides->fromCache = true;
  auto cached = started();
  EXPECT_FALSE(cached->staleWarning);
  EXPECT_TRUE(cached->cachedAt);
  EXPECT_EQ(issues(*cached).back(), "No internet connection");
}

TEST_F(TideDataControllerTest, AFailedFetchKeepsTheDataAndLogsTheError) {
  placeAt(kLat, kLng);
  fake.lists.insert_or_assign(TideProvider::noaa, answerOf(TideStationList{northOf("near", kLat, kLng, 3)}));
  auto controller = started();
  ASSERT_TRUE(controller->tideData);
  fake.tides = failureOf(FetchOutcome::server);
  // Runs the refresh to its end on a controller that already has data. The earlier series must
  // survive, and the refreshing flag must be cleared on failure too.
  testing::runTask(controller->refreshSelectedSeries());
  EXPECT_TRUE(controller->tideData);
  EXPECT_FALSE(controller->refreshing);
  EXPECT_EQ(issues(*controller), std::vector<std::string>{"Server error, try again later"});
}

TEST_F(TideDataControllerTest, PickingAStationPinsItAndLoadsIt) {
  placeAt(kLat, kLng);
  const TideStation other = northOf("other", kLat, kLng, 20);
  fake.lists.insert_or_assign(TideProvider::noaa, answerOf(TideStationList{northOf("near", kLat, kLng, 3), other}));
  // A panel, because the tap further down goes through the group it publishes on the map.
  auto controller = started(true);
  const int revision = tideStationRevision().value();
  testing::runTask(controller->pickStation(other));
  EXPECT_EQ(controller->station->id, "other");
  EXPECT_EQ(pinnedTideStation()->id, "other");
  // Exactly one step: picking changes the pin once. The counter also notifies this controller,
  // which must recognise its own change.
  EXPECT_EQ(tideStationRevision().value(), revision + 1);
  EXPECT_EQ(fake.tideRequests.back().first, "noaa:other");
  // Its own counter change finds nothing to do.
  QCoreApplication::processEvents();  // the fakes answer at once: nothing is left pending
  // One request for "near" at the start and one for "other" after the pick; a third would mean the
  // controller reloaded in answer to itself.
  EXPECT_EQ(fake.tideRequests.size(), 2u);
  // A tap on a map point picks that station.
  map::tideMapGroup().value()->onPointTap("noaa:near");
  // The tap gives back no task to run, so the event loop turns until the station has changed.
  EXPECT_TRUE(testing::runLoopUntil([&] { return controller->station->id == "near"; }));
}

TEST_F(TideDataControllerTest, TheNetworkComingBackReloadsAndDisposalWithdrawsOnlyItsOwnGroup) {
  placeAt(kLat, kLng);
  fake.lists.insert_or_assign(TideProvider::noaa, answerOf(TideStationList{northOf("near", kLat, kLng, 3)}));
  auto panel = started(true);
  const std::size_t lists = fake.listRequests.size();
  map::signalNetworkRestored();
  // Both conditions are needed: right after the signal, loading may still be false from the first
  // load.
  EXPECT_TRUE(testing::runLoopUntil([&] { return fake.listRequests.size() > lists && !panel->loading; }));
  {
    // Only the address of this variable counts, as the identity of another owner.
    const int other = 0;
    auto group = std::make_shared<map::TideMapGroup>();
    // The other owner takes the group over while the panel still lives, so the panel's end must
    // leave it alone.
    map::publishTideMapGroup(&other, group);
    panel.reset();
    EXPECT_EQ(map::tideMapGroup().value(), group);
    // Withdraws the foreign group, so that the next panel starts without it.
    map::publishTideMapGroup(&other, nullptr);
  }
  auto again = started(true);
  again.reset();
  EXPECT_EQ(map::tideMapGroup().value(), nullptr);
}

TEST_F(TideDataControllerTest, TheSpanChipChangesOnlyTheCopy) {
  placeAt(kLat, kLng);
  fake.lists.insert_or_assign(TideProvider::noaa, answerOf(TideStationList{northOf("near", kLat, kLng, 3)}));
  auto controller = started();
  int rebuilds = 0;
  // Added after the first load, so the notifications of that load are not counted; the span change
  // alone must give exactly one.
  const platform::ListenerHandle listening = controller->addListener([&] { ++rebuilds; });
  tideChartSpan().setValue(Duration::days(7));
  EXPECT_EQ(controller->chartSpan, Duration::days(7));
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(fake.tideRequests.size(), 1u);
}

TEST(NearbyTideMapPoints, KeepsTheNearest40WithTheChosenStationFirstWhenMissing) {
  base::InsertionOrderedMap<TideProvider, TideStationList> lists;
  TideStationList noaa;
  // Filled from farthest to nearest, 205 km down to 5 km, so the expected order cannot come from
  // the input order.
  for (int i = 41; i >= 1; --i) noaa.push_back(northOf("s" + std::to_string(i), kLat, kLng, i * 5.0));
  noaa.push_back(northOf("beyond", kLat, kLng, 401));
  lists.insert_or_assign(TideProvider::noaa, noaa);
  lists.insert_or_assign(TideProvider::dfo,
                         TideStationList{station("regional", kLat, kLng + 0.01, TideProvider::dfo, "BC")});

  // Within reach are 42 stations: "regional" at about 0.75 km and s1 to s41. The nearest 40 are
  // "regional" and s1 to s39, and the chosen s41 makes 41.
  std::vector<map::TideMapPoint> points = nearbyTideMapPoints(lists, noaa.front(), kLat, kLng);
  // s41 (205 km) is the 42nd nearest: left out, then put first as the chosen one.
  ASSERT_EQ(points.size(), 41u);
  EXPECT_EQ(points[0].key, "noaa:s41");
  EXPECT_EQ(points[1].key, "dfo:regional");
  EXPECT_EQ(points[1].label, "Station regional, BC");
  EXPECT_EQ(points[2].key, "noaa:s1");
  EXPECT_EQ(points[2].label, "Station s1");

  // Index 40 is s1, the nearest of the NOAA list. It is already among the 40, so nothing is added.
  points = nearbyTideMapPoints(lists, noaa[40], kLat, kLng);
  EXPECT_EQ(points.size(), 40u);
  // From 0, 0 the stations are thousands of kilometres away; being the chosen one does not bring a
  // station back in.
  EXPECT_TRUE(nearbyTideMapPoints(lists, noaa.front(), 0, 0).empty());
}

}  // namespace
}  // namespace orvane::weather
