/*
 * Tests the path from a list of server plans to saved shots. ServerPlanListState fetches plans for
 * a box around a place and filters them by distance, body event and search text;
 * ServerPlanShotListState and filterServerPlanShots narrow down the shots; saveServerPlanShots
 * stores the chosen ones. Fakes stand in for the backend, the destination sheet, the store and the
 * reminders, and record what they are asked. Both page states share landmarkBodyEvent() and the
 * stored preferences, which the list fixture clears before each test.
 */
#include "user_data/landmark_plans/server_plan_list_state.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_locales.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "root/locales/message_classes.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "user_data/landmark_plans/landmark_shot_saving.h"
#include "user_data/landmark_plans/server_plan_shot_filters.h"
#include "user_data/landmark_plans/server_plan_shot_list_state.h"
#include "user_data/lists/ports.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;

// The clock the states see. Plans loaded through the fakes have their shots on 2 January or later,
// so they lie ahead of it.
const base::DateTime kNow = base::DateTime::utc(2030, 1, 1, 10);

ServerPlanShot shotAt(base::DateTime time, ServerPlanBody body = ServerPlanBody::sun,
                      ServerPlanDirection direction = ServerPlanDirection::rise) {
  ServerPlanShot shot;
  shot.time = time;
  shot.body = body;
  shot.direction = direction;
  // Exactly the lower limit of PlanQuality::good, so an unchanged shot passes that filter.
  shot.quality = 0.5;
  return shot;
}

ServerPlan planAt(std::string id, double latitude, double longitude, std::vector<ServerPlanShot> shots) {
  ServerPlan plan;
  plan.objectId = id;
  plan.name = "Plan " + id;
  plan.cameraLat = latitude;
  plan.cameraLng = longitude;
  // The subject stands 0.01 degrees north of the camera, about 1.1 km.
  plan.subjectLat = latitude + 0.01;
  plan.subjectLng = longitude;
  plan.shots = std::move(shots);
  return plan;
}

// A backend that answers the plans given and counts the boxes asked for.
struct FakeBackend {
  std::vector<ServerPlan> plans;
  std::vector<PlanSearchBox> boxes;
  // The returned functions keep this and the visible pointer, so the backend and the optional must
  // outlive the state. The box is read through the pointer on every call, which lets a test move
  // the visible area after the state is made. Without a pointer, visibleBox stays unset.
  ServerPlanListState::Services services(std::optional<PlanSearchBox>* visible = nullptr) {
    ServerPlanListState::Services s;
    s.fetch = [this](base::DateTime, PlanSearchBox box) -> QCoro::Task<std::vector<ServerPlan>> {
      boxes.push_back(box);
      co_return plans;
    };
    s.now = [] { return kNow; };
    if (visible != nullptr) s.visibleBox = [visible] { return *visible; };
    return s;
  }
};

class LandmarkListStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The body event is one value for the whole process, so a choice made in one test would filter
    // the lists of the next.
    landmarkBodyEvent() = PlanBodyEvent::all;
    platform::Preferences::instance().clear();
  }
  void TearDown() override { landmarkBodyEvent() = PlanBodyEvent::all; }
};

TEST_F(LandmarkListStateTest, StoredChoicesOutsideTheOfferAreIgnored) {
  auto& prefs = platform::Preferences::instance();
  struct Case {
    std::int64_t stored;
    DistanceFilter expected;
  };
  // Only 150 and 10 name a distance on offer. The others fall back to 150 km, including 7, which
  // lies between two choices and is not rounded to either.
  const Case cases[] = {{-1, DistanceFilter::oneFifty}, {400, DistanceFilter::oneFifty}, {0, DistanceFilter::oneFifty},
                        {150, DistanceFilter::oneFifty}, {10, DistanceFilter::ten}, {7, DistanceFilter::oneFifty}};
  for (const Case& c : cases) {
    prefs.setInt(kServerPlanListDistanceKey, c.stored);
    prefs.setInt(kServerPlanListBodyKey, 9);
    // Tells rounding from truncation: 1.6 rounds to 2, the quality order, while cutting it off
    // would give 1.
    prefs.setDouble(kServerPlanListSortKey, 1.6);
    ServerPlanListState state(46.5, 7.5);
    state.readPreferences();
    EXPECT_EQ(state.distance(), c.expected) << c.stored;
    EXPECT_EQ(landmarkBodyEvent(), PlanBodyEvent::moonset) << "clamped to the last";
    EXPECT_EQ(state.sort(), ServerPlanSort::quality) << "a stored 1.6 is read as 2";
  }
}

TEST_F(LandmarkListStateTest, LoadsOnceForABoxAndRefetchesOnlyWhenItGrows) {
  FakeBackend backend;
  backend.plans = {planAt("a", 46.5, 7.5, {shotAt(base::DateTime::utc(2030, 1, 2))}),
                   planAt("b", 46.6, 7.6, {shotAt(base::DateTime::utc(2030, 1, 3))})};
  std::optional<PlanSearchBox> visible;
  ServerPlanListState state(46.5, 7.5, backend.services(&visible));
  EXPECT_TRUE(state.loading());
  runTask(state.loadServerPlans());
  EXPECT_FALSE(state.loading());
  ASSERT_EQ(backend.boxes.size(), 1u);
  // The box reaches 150 km to each side at 111,320 m per degree of latitude, so its north edge is
  // 46.5 + 1.347, about 47.85.
  EXPECT_NEAR(backend.boxes[0].north - 46.5, 150'000 / 111'320.0, 1e-9);
  EXPECT_EQ(state.groups().size(), 2u);
  EXPECT_EQ(state.itemCount(), 2);

  // Both radii lie inside the 150 km box already loaded. Plan b passes at 25 km and drops out at 5
  // km, without a fetch.
  runTask(state.chooseDistance(DistanceFilter::twentyFive));
  runTask(state.chooseDistance(DistanceFilter::five));
  EXPECT_EQ(backend.boxes.size(), 1u) << "a smaller radius only filters";
  EXPECT_EQ(state.groups().size(), 1u) << "plan b lies 13.6 km away";
  EXPECT_EQ(platform::Preferences::instance().getInt(kServerPlanListDistanceKey), 5);

  // Set before the choice below, because the state asks for the visible box while it handles that
  // choice.
  visible = PlanSearchBox{.south = 40, .north = 50, .west = 0, .east = 15};
  runTask(state.chooseDistance(DistanceFilter::visible));
  ASSERT_EQ(backend.boxes.size(), 2u) << "a larger visible area fetches the union";
  // The first box spans about 45.15 to 47.85 and lies wholly inside the visible one, so the union
  // has the visible area's edges.
  EXPECT_EQ(backend.boxes[1].south, 40);
  EXPECT_NEAR(backend.boxes[1].north, 50, 1e-12);

  // Clearing stores the body/event only: the next opening keeps the distance.
  state.chooseBodyEvent(PlanBodyEvent::sunset);
  EXPECT_TRUE(state.filtersActive());
  runTask(state.clearFilters());
  EXPECT_FALSE(state.filtersActive());
  // This is what choosing the visible area stored above; clearing has left it alone. The body key
  // goes from the value for sunset back to 0.
  EXPECT_EQ(platform::Preferences::instance().getInt(kServerPlanListDistanceKey), -1);
  EXPECT_EQ(platform::Preferences::instance().getInt(kServerPlanListBodyKey), 0);
}

TEST_F(LandmarkListStateTest, AnOvertakenLoadIsDroppedAndNoPlaceFetchesNothing) {
  ServerPlanListState::Services services;
  int calls = 0;
  services.now = [] { return kNow; };
  services.fetch = [&calls](base::DateTime, PlanSearchBox) -> QCoro::Task<std::vector<ServerPlan>> {
    // Numbered before the wait: by the time the first call resumes, calls is already 2, and both
    // answers would be called fresh.
    const int call = ++calls;
    co_await platform::delay(std::chrono::milliseconds(call == 1 ? 60 : 1));
    co_return std::vector<ServerPlan>{planAt(call == 1 ? "stale" : "fresh", 46.5, 7.5,
                                             {shotAt(base::DateTime::utc(2030, 1, 2))})};
  };
  ServerPlanListState state(46.5, 7.5, services);
  // A QCoro task starts running when it is created, so this load takes call number 1 and its 60 ms
  // wait before the next line begins the second load.
  QCoro::Task<> first = state.loadServerPlans();
  runTask(state.chooseDistance(DistanceFilter::visible));
  // Waits for the slow answer too, so the check below runs after the stale plans have come back
  // and had their chance to replace the fresh ones.
  runTask(std::move(first));
  ASSERT_EQ(state.plans().size(), 1u);
  EXPECT_EQ(state.plans()[0].objectId, "fresh");

  FakeBackend backend;
  // Latitude and longitude 0 count as no place. The load still has to end the loading state, or
  // the page would wait for good.
  ServerPlanListState nowhere(0, 0, backend.services());
  runTask(nowhere.loadServerPlans());
  EXPECT_TRUE(backend.boxes.empty());
  EXPECT_FALSE(nowhere.loading());
  EXPECT_EQ(nowhere.itemCount(), 0);
}

TEST_F(LandmarkListStateTest, TheSearchMatchesNamesWhateverTheirCase) {
  FakeBackend backend;
  ServerPlan zurich = planAt("z", 46.5, 7.5, {shotAt(base::DateTime::utc(2030, 1, 2))});
  zurich.name = "GROSSMÜNSTER at dawn";
  backend.plans = {zurich, planAt("o", 46.5, 7.5, {shotAt(base::DateTime::utc(2030, 1, 2))})};
  ServerPlanListState state(46.5, 7.5, backend.services());
  runTask(state.loadServerPlans());
  // Surrounding spaces are trimmed, and Ü matches ü, so the comparison goes beyond ASCII. It does
  // not use full case folding, which would turn ß into ss and find the plan.
  state.setSearchText("  großmünster ");
  EXPECT_TRUE(state.groups().empty()) << "ß is not ss";
  state.setSearchText("  grossmünster ");
  ASSERT_EQ(state.groups().size(), 1u);
  EXPECT_EQ(state.groups()[0].title, "GROSSMÜNSTER at dawn");
  EXPECT_EQ(state.nearbyCount(), 2) << "the search does not change what is nearby";
}

ServerPlanShotItem shotItem(double lat, double lng, ServerPlanShot shot, double subjectDistance = 1000) {
  // The shot goes both into the plan and into the item beside it; the filters are given the item.
  ServerPlan plan = planAt("p", lat, lng, {shot});
  plan.distance = subjectDistance;
  return {plan, shot, 0};
}

TEST(LandmarkShotFilters, LightPhaseQualityAndSubjectDistanceOnBothSides) {
  // A device zone far from the place shows that the place's clock is used: 11:00 UTC is noon in
  // Zurich but 06:00 in New York, where the beforeMidnight case would fail.
  const orvane::testing::ScopedTimeZone device("America/New_York");
  // Zurich: UTC+1 in January, so 10:59 UTC is 11:59 there.
  const auto at = [](int hour, int minute, double sunAltitude = 10) {
    ServerPlanShot shot = shotAt(base::DateTime::utc(2030, 1, 5, hour, minute));
    shot.sunAltitude = sunAltitude;
    return shotItem(47.37, 8.54, shot);
  };
  using common::SkyTimeFilter;
  struct LightCase {
    std::set<SkyTimeFilter> light;
    ServerPlanShotItem item;
    bool kept;
  };
  // beforeMidnight starts at 12:00 local time, and afterMidnight runs through 12:59, so the hour
  // after noon passes both: 11:59 UTC is 12:59 and kept, 12:00 UTC is 13:00 and not. Two choices
  // widen the result, as 04:00 local shows. Golden includes a sun altitude of 6.0, civil begins
  // below -0.83, and an empty set keeps everything.
  const LightCase light[] = {
      {{SkyTimeFilter::beforeMidnight}, at(10, 59), false}, {{SkyTimeFilter::beforeMidnight}, at(11, 0), true},
      {{SkyTimeFilter::afterMidnight}, at(11, 59), true},   {{SkyTimeFilter::afterMidnight}, at(12, 0), false},
      {{SkyTimeFilter::beforeMidnight, SkyTimeFilter::afterMidnight}, at(3, 0), true},
      {{SkyTimeFilter::golden}, at(12, 0, 6.0), true},      {{SkyTimeFilter::golden}, at(12, 0, 6.1), false},
      {{SkyTimeFilter::civil}, at(12, 0, -0.83), false},    {{SkyTimeFilter::civil}, at(12, 0, -0.84), true},
      {{}, at(12, 0, -40), true}};
  for (const LightCase& c : light) {
    ServerPlanShotFilters filters;
    filters.light = c.light;
    EXPECT_EQ(filterServerPlanShots({c.item}, filters).size(), c.kept ? 1u : 0u)
        << c.item.shot.time.toIso8601String() << " " << c.item.shot.sunAltitude;
  }

  ServerPlanShotFilters full;
  // A phase filter lets only moon shots through. The angle of 5 passes and 90 does not, and the
  // sun shot is dropped although it carries the same angle of 5, which leaves one.
  full.phases = {common::SkyMoonPhaseFilter::full};
  ServerPlanShot fullMoon = shotAt(kNow, ServerPlanBody::moon);
  fullMoon.moonPhaseAngle = 5;
  ServerPlanShot quarterMoon = fullMoon;
  quarterMoon.moonPhaseAngle = 90;
  ServerPlanShot sun = shotAt(kNow);
  sun.moonPhaseAngle = 5;
  EXPECT_EQ(filterServerPlanShots({shotItem(0, 0, fullMoon), shotItem(0, 0, quarterMoon), shotItem(0, 0, sun)}, full)
                .size(),
            1u);

  struct QualityCase {
    PlanQuality least;
    double quality;
    bool kept;
  };
  // The limits belong to their own class: 0.8 is still best and 0.5 still good, while 0.79 and
  // 0.49 fall short.
  const QualityCase qualities[] = {{PlanQuality::best, 0.8, true}, {PlanQuality::best, 0.79, false},
                                   {PlanQuality::good, 0.5, true}, {PlanQuality::good, 0.49, false},
                                   {PlanQuality::any, 0, true}};
  for (const QualityCase& c : qualities) {
    ServerPlanShot shot = shotAt(kNow);
    shot.quality = c.quality;
    ServerPlanShotFilters filters;
    filters.quality = c.least;
    EXPECT_EQ(filterServerPlanShots({shotItem(0, 0, shot)}, filters).size(), c.kept ? 1u : 0u) << c.quality;
  }

  ServerPlanShotFilters subject;
  // The second argument asks for miles: 5 × 1609.344 m is 8046.72 m. A subject at exactly that
  // distance is kept and one a centimetre further is not.
  subject.subjectDistanceMetres = distanceChoiceMetres(DistanceFilter::five, true);
  EXPECT_DOUBLE_EQ(subject.subjectDistanceMetres, 8046.72);
  EXPECT_EQ(filterServerPlanShots({shotItem(0, 0, sun, 8046.72)}, subject).size(), 1u);
  EXPECT_EQ(filterServerPlanShots({shotItem(0, 0, sun, 8046.73)}, subject).size(), 0u);
  // Every ordered comparison with NaN is false, so a shot without a usable distance must fail the
  // test for being near enough.
  EXPECT_EQ(filterServerPlanShots({shotItem(0, 0, sun, std::nan(""))}, subject).size(), 0u);
  EXPECT_FALSE(serverPlanShotFiltersActive({}));
  EXPECT_TRUE(serverPlanShotFiltersActive(subject));
}

TEST_F(LandmarkListStateTest, TheShotsPageReadsItsStoredFiltersAndSharesTheBodyEvent) {
  auto& prefs = platform::Preferences::instance();
  prefs.setInt(kServerPlanShotsSubjectDistanceKey, 7);
  // Stored names that the page does not offer are skipped one by one, so "sunny" is dropped and
  // its two neighbours still count.
  prefs.setStringList(kServerPlanShotsLightKey, {"golden", "sunny", "beforeMidnight"});
  prefs.setStringList(kServerPlanShotsPhaseKey, {"full", "superMoon"});
  prefs.setInt(kServerPlanShotsQualityKey, 2);
  ServerPlanGroup group;
  group.allShots = {shotItem(46.5, 7.5, shotAt(kNow, ServerPlanBody::sun, ServerPlanDirection::set)),
                    shotItem(46.5, 7.5, shotAt(kNow, ServerPlanBody::sun, ServerPlanDirection::rise))};
  ServerPlanShotListState state(group);
  state.readPreferences();
  EXPECT_EQ(state.subjectDistance(), DistanceFilter::all) << "7 names no choice";
  EXPECT_EQ(state.light(), (std::set{common::SkyTimeFilter::golden, common::SkyTimeFilter::beforeMidnight}));
  EXPECT_EQ(state.phases(), (std::set{common::SkyMoonPhaseFilter::full})) << "no supermoon on this page";
  EXPECT_EQ(state.quality(), PlanQuality::best);

  state.chooseBodyEvent(PlanBodyEvent::sunset);
  EXPECT_EQ(landmarkBodyEvent(), PlanBodyEvent::sunset) << "the list page filters to sunsets too";
  // The shots page writes the shared choice under the list page's key, so both pages reopen with
  // the same body event.
  EXPECT_EQ(prefs.getInt(kServerPlanListBodyKey), 2);
  state.chooseLight({common::SkyTimeFilter::night, common::SkyTimeFilter::daytime});
  // Given as night, then daytime, but stored the other way round: a std::set follows the order of
  // the enum and not the order of insertion.
  EXPECT_EQ(prefs.getStringList(kServerPlanShotsLightKey), (std::vector<std::string>{"daytime", "night"}));
  state.clearFilters();
  EXPECT_FALSE(state.filtersActive());
  // Clearing resets the open page only. The stored 2 stays, while the body event no longer
  // filters, so both the rise and the set are listed again.
  EXPECT_EQ(prefs.getInt(kServerPlanShotsQualityKey), 2) << "the next opening restores the stored quality";
  EXPECT_EQ(state.items().size(), 2u);
}

// Saving with the sheet, the store and the reminders of the test.
struct FakeSaving {
  // Left empty, it acts as a sheet that the user dismissed.
  std::optional<BatchSaveDestination> destination;
  // The number of shots already stored at which the next createPlan throws: 1 lets one through and
  // fails the second. The default of -1 matches no count, so nothing fails.
  int failAt = -1;
  std::vector<std::tuple<ShotParentKind, std::string, std::string>> stored;  // kind, sid, title
  std::vector<PlanShotDraft> reminded;
  LandmarkShotSaving saving() {
    LandmarkShotSaving s;
    s.chooseDestination = [this](QWidget*, int, std::string) -> QCoro::Task<std::optional<BatchSaveDestination>> {
      co_return destination;
    };
    s.basePlanJson = [](const std::string& title) { return nlohmann::ordered_json{{"title", title}}; };
    s.createPlan = [this](ShotParent creator, nlohmann::ordered_json, std::string title) -> QCoro::Task<UserDataItem> {
      if (static_cast<int>(stored.size()) == failAt) throw std::runtime_error("disk full");
      stored.emplace_back(creator.kind, creator.sid, title);
      UserDataItem item;
      // Counted after the entry is added, so the first item is "shot1". Every item names folder1
      // as its parent, which is how the caller learns of the folder a new plan was put into.
      item.sid = "shot" + std::to_string(stored.size());
      item.parentSid = "folder1";
      co_return item;
    };
    s.refreshActivePlanTitle = []() -> QCoro::Task<> { co_return; };
    s.scheduleReminders = [this](QWidget*, std::chrono::seconds, std::vector<PlanShotDraft> drafts) -> QCoro::Task<> {
      reminded = std::move(drafts);
      co_return;
    };
    return s;
  }
};

class LandmarkSavingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    // Gives the page English messages, so that a save called with it has a localization to look
    // its texts up in.
    common::LocalizationScope::provide(&page, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  }
  QWidget page;
};

TEST_F(LandmarkSavingTest, ShotsGoIntoOneFolderUnderTheChosenTitle) {
  ServerPlan plan = planAt("a", 46.5, 7.5, {shotAt(kNow), shotAt(base::DateTime::utc(2030, 1, 2))});
  plan.name = "Eiger";
  const ServerPlanShotItem first{plan, plan.shots[0], 0};
  const ServerPlanShotItem second{plan, plan.shots[1], 0};
  FakeSaving same;
  same.destination = BatchSaveDestination{.title = "Eiger", .creator = {.kind = ShotParentKind::newPlan},
                                          .reminders = true, .leadTimes = {std::chrono::minutes(30)}};
  // The first item is passed twice to show that shots are told apart by key; the result and the
  // store both hold two entries.
  const std::set<std::string> saved = runTask(saveServerPlanShots(&page, {first, second, first}, same.saving()));
  EXPECT_EQ(saved, (std::set{first.key(), second.key()})) << "a repeated key is saved once";
  ASSERT_EQ(same.stored.size(), 2u);
  EXPECT_EQ(same.stored[0], std::make_tuple(ShotParentKind::newPlan, std::string(), std::string("Eiger")));
  // The first call creates a new plan with no parent id. Its answer carries parentSid folder1, and
  // the second call must use that as an existing parent, or each shot would get a folder of its
  // own.
  EXPECT_EQ(same.stored[1], std::make_tuple(ShotParentKind::existing, std::string("folder1"), std::string("Eiger")))
      << "the second goes into the folder the first made";
  ASSERT_EQ(same.reminded.size(), 2u);
  // Reminders refer to the ids the store returned, in the order of saving, so the second draft
  // points to shot2.
  EXPECT_EQ(same.reminded[1].planSid, "shot2");

  FakeSaving other;
  other.destination = BatchSaveDestination{.title = "Alps trip", .creator = {.kind = ShotParentKind::active}};
  runTask(saveServerPlanShots(&page, {first}, other.saving()));
  // A title that differs from the plan's name is put in front of it. Above, title and name were
  // both "Eiger", so the name was not repeated.
  EXPECT_EQ(std::get<2>(other.stored.at(0)), "Alps trip · Eiger");
  EXPECT_TRUE(other.reminded.empty()) << "no reminders asked for";

  FakeSaving dismissed;
  // Without a destination the save ends before the store is reached and returns an empty set, the
  // same as when nothing was chosen.
  EXPECT_TRUE(runTask(saveServerPlanShots(&page, {first}, dismissed.saving())).empty());
  EXPECT_TRUE(dismissed.stored.empty());
}

TEST_F(LandmarkSavingTest, AFailurePartWayKeepsWhatWasStoredAndSaysHowMany) {
  std::vector<ServerPlanShotItem> items;
  for (int day = 2; day <= 4; ++day) {
    const ServerPlan plan = planAt("p" + std::to_string(day), 46.5, 7.5, {shotAt(base::DateTime::utc(2030, 1, day))});
    items.push_back({plan, plan.shots[0], 0});
  }
  FakeSaving saving;
  saving.destination = BatchSaveDestination{.title = "Trip", .creator = {.kind = ShotParentKind::newPlan}};
  // The shot for 2 January is stored, and the next call finds one entry and throws. The exception
  // does not reach the caller: the result names the one saved shot, and the error text goes to the
  // log.
  saving.failAt = 1;
  // Has to exist before the save runs, since it is there to catch the line logged during it.
  const orvane::testing::LogCapture log;
  const std::set<std::string> saved = runTask(saveServerPlanShots(&page, items, saving.saving()));
  EXPECT_EQ(saved, (std::set{items[0].key()}));
  EXPECT_TRUE(log.contains("Save landmark shots failed: disk full")) << ::testing::PrintToString(log.lines());
  const auto english = l10n::viviz::makeLocaleMessages("en");
  // Checks the wording on its own, with the counts this failure would give: 1 stored out of 3
  // asked for.
  EXPECT_EQ(l10n::viviz::Messages(*english).skyBatchSaveFailed(1, 3),
            "Saved 1 of 3 plans. Try again for the remaining results.");
}

TEST_F(LandmarkSavingTest, WithoutTheSheetSavingSaysItIsNotAvailable) {
  // Empties the port itself. The save below passes no saving functions, so it falls back on this
  // port, finds no sheet, logs that and returns an empty set.
  const orvane::testing::ScopedPortFill fill(landmarkShotSavingPort, [](LandmarkShotSavingPort& port) { port = {}; });
  const orvane::testing::LogCapture log;
  const ServerPlan plan = planAt("a", 46.5, 7.5, {shotAt(kNow)});
  EXPECT_TRUE(runTask(saveServerPlanShots(&page, {{plan, plan.shots[0], 0}})).empty());
  EXPECT_TRUE(log.contains("the batch-save sheet is not available")) << ::testing::PrintToString(log.lines());
}

}  // namespace
}  // namespace orvane::user_data
