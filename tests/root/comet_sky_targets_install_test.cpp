/*
 * Runs the registrations of the planning and home modules without starting the app and checks that
 * they connect one selected comet to the date-time panel, the map, the sky search and the Astro
 * tab. The modules meet through ports, which the registrations fill and the tests then call as a
 * view would. The state they share is a pair of process-wide values, the selected comet and the
 * flag that it is selected for the sky; without the flag no comet is followed. The search writes
 * both, a change of the ephemeris section clears both, and the panel and the map read them.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <optional>

#include "home/date_time/day_events/followed_sky_target.h"
#include "home/date_time/day_events/ports.h"
#include "home/search/sky_objects/ports.h"
#include "map/painters/ports.h"
#include "map/painters/sky_markers.h"
#include "planning/comets_meteors/comet_selection.h"
#include "planning/comets_meteors/comet_service_settings.h"
#include "planning/ephemeris/astro/ports.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "platform/core/async.h"
#include "planning/planning_module.h"
#include "home/date_time/day_events/sky_targets_registration.h"
#include "home/search/sky_objects/sky_hit_selection_registration.h"
#include "support/local_http_server.h"
#include "support/scoped_time_zone.h"

namespace orvane::root {
namespace {

using base::DateTime;
using base::Duration;

// The Unix epoch is Julian day 2440587.5 and a day has 86400000 ms. Noon on 2 January 1970 UTC is
// 129600000 ms, or 1.5 days, which gives 2440589.0.
double julianDayOf(const DateTime& t) {
  return static_cast<double>(t.millisecondsSinceEpoch()) / 86'400'000.0 + 2440587.5;
}

// A comet at perihelion in 30 days, with elements.
planning::CometEntry cometWithElements(const DateTime& now) {
  planning::CometEntry comet;
  comet.shortName = "C/2026 T1";
  comet.fullName = "C/2026 T1 (Testing)";
  comet.currentMagnitude = 7.8;
  // Counted from the present, so the comet stays near its perihelion whenever the test runs. The
  // orbit below reads this date back, so it must be set first.
  comet.peakDate = now + Duration::days(30);
  planning::CometOrbitalElements elements;
  elements.orbit = {julianDayOf(*comet.peakDate), 0.6, 0.62, 120, 80, 35};
  elements.m1 = 6.5;
  elements.k1 = 10;
  comet.elements = elements;
  return comet;
}

class CometSkyTargetsInstall : public ::testing::Test {
 protected:
  // The ports are process-wide and may still be filled from another test in the same program.
  // Emptied here, they hold only what the test itself registers.
  void SetUp() override {
    home::datePanelSkySelectionPort.clear();
    map::homeMapSkySelectionPort.clear();
    planning::astroTabFeaturesPort.clear();
  }
  void TearDown() override {
    // The selection outlives the test as well; left set, it would make the next test start with a
    // followed comet.
    planning::selectedComet().setValue(std::nullopt);
    planning::cometSelection().setValue(false);
    home::datePanelSkySelectionPort.clear();
    map::homeMapSkySelectionPort.clear();
    planning::astroTabFeaturesPort.clear();
    home::skyHitSelectionPort.clear();
    home::skyObjectSearchCataloguePort.clear();
  }
  // Holds the local time zone at UTC for as long as the fixture lives.
  orvane::testing::ScopedTimeZone zone{"UTC"};
};

// The selected comet becomes the panel's followed target and the map's
// comet marker; without the selection flag neither shows.
TEST_F(CometSkyTargetsInstall, TheSelectedCometIsFollowedAndMarked) {
  planning::registerPlanningModule();
  home::registerFollowedSkyTargets();
  const DateTime now = DateTime::now().toUtc();
  planning::selectedComet().setValue(cometWithElements(now));

  // The comet is set but the flag is not, and the flag alone makes the difference to the check
  // after it.
  EXPECT_FALSE(home::followedSkyTarget(47.4, 8.5)) << "no comet is followed until it is selected for the sky";

  planning::cometSelection().setValue(true);
  std::optional<home::FollowedSkyTarget> target = home::followedSkyTarget(47.4, 8.5);
  ASSERT_TRUE(target);
  EXPECT_EQ(target->kind(), home::FollowedSkyKind::comet);
  // The key is made of the kind, the short name and the place, so the same comet seen from
  // elsewhere is a different target.
  EXPECT_EQ(target->key(), "comet:C/2026 T1:47.4:8.5");
  EXPECT_EQ(target->label(), "C/2026 T1");
  EXPECT_TRUE(target->positionAt(now));

  const auto position = map::homeMapSkySelectionPort.get().selectedCometPosition(now, 47.4, 8.5);
  ASSERT_TRUE(position);
  // Compared exactly and without a tolerance: panel and map get the same instant and place and
  // must give the same number.
  EXPECT_EQ(target->positionAt(now)->azimuth, position->azimuth);
  // A marker exists at an hour when the comet is up, and none when it is down.
  for (int hour = 0; hour < 24; ++hour) {
    const DateTime t = now + Duration::hours(hour);
    const auto direction = map::homeMapSkySelectionPort.get().selectedCometPosition(t, 47.4, 8.5);
    const std::vector<map::SkyMarker> markers = map::buildCometMarkers({.time = t, .latitude = 47.4, .longitude = 8.5});
    ASSERT_TRUE(direction);
    if (direction->altitude >= 0) {
      ASSERT_EQ(markers.size(), 1u);
      EXPECT_EQ(markers[0].id, "comet:selected");
    } else {
      EXPECT_TRUE(markers.empty());
    }
  }

  // The flag is still set, so the target itself remains and can be dereferenced; what goes missing
  // is its position, and with it the marker.
  planning::CometEntry noOrbit = cometWithElements(now);
  noOrbit.elements.reset();
  planning::selectedComet().setValue(noOrbit);
  EXPECT_FALSE(home::followedSkyTarget(47.4, 8.5)->positionAt(now)) << "no elements, no position";
  EXPECT_TRUE(map::buildCometMarkers({.time = now, .latitude = 47.4, .longitude = 8.5}).empty());
}

// A comet found by the sky search becomes the selected comet that the
// date-time panel follows, placed where the search aims.
TEST_F(CometSkyTargetsInstall, ACometFoundBySearchIsSelectedForTheSkyViews) {
  planning::registerPlanningModule();
  home::registerFollowedSkyTargets();
  home::registerSkyHitSelection();
  const DateTime now = DateTime::now().toUtc();
  const planning::CometEntry known = cometWithElements(now);
  // The search record below is filled from this same orbit, which makes the two positions at the
  // end comparable. It refers into known, which lives until the test ends.
  const astro::OrbitalElements& o = known.elements->orbit;
  home::CometSearchRecord found{
      .designation = "C/2026 T1",
      .fullName = "C/2026 T1 (Testing)",
      .record = {.fullName = "C/2026 T1 (Testing)",
                 .perihelionTimeJd = o.perihelionTime,
                 .eccentricity = o.eccentricity,
                 .perihelionDistanceAu = o.perihelionDistance,
                 .inclinationDeg = o.inclination,
                 .nodeDeg = o.ascendingNode,
                 .perihelionArgumentDeg = o.argumentOfPerihelion,
                 .m1 = 6.5,
                 .k1 = 10},
      .m1 = 6.5,
      .k1 = 10};
  const home::SkyHitSelectionPort& port = home::skyHitSelectionPort.get();
  ASSERT_TRUE(port.selectComet);
  ASSERT_TRUE(port.smallBodyPositions.comet);
  // One call has to set both shared values, the comet and the flag; the test itself sets neither.
  port.selectComet(found);
  EXPECT_TRUE(planning::cometSelection().value());
  ASSERT_TRUE(planning::selectedComet().value());
  const planning::CometEntry& selected = *planning::selectedComet().value();
  EXPECT_EQ(selected.shortName, "C/2026 T1");
  EXPECT_EQ(selected.fullName, "C/2026 T1 (Testing)");
  // Taken from the m1 of the search record, 6.5.
  EXPECT_DOUBLE_EQ(selected.absoluteMagnitude, 6.5);
  EXPECT_FALSE(selected.currentMagnitude || selected.peakDate) << "the search knows only the elements";

  const std::optional<home::FollowedSkyTarget> target = home::followedSkyTarget(47.4, 8.5);
  ASSERT_TRUE(target);
  EXPECT_EQ(target->key(), "comet:C/2026 T1:47.4:8.5");
  const auto aimed = port.smallBodyPositions.comet(found, now, 47.4, 8.5);
  const auto followed = target->positionAt(now);
  ASSERT_TRUE(aimed && followed);
  // The two positions come from different records of the same elements, so they are compared
  // within 1e-9 and not bit for bit.
  EXPECT_NEAR(aimed->azimuth, followed->azimuth, 1e-9);
  EXPECT_NEAR(aimed->altitude, followed->altitude, 1e-9);
}

// Switching the ephemeris page to another section ends the selection.
TEST_F(CometSkyTargetsInstall, AnotherEphemerisSectionClearsTheSelectedComet) {
  planning::registerPlanningModule();
  home::registerFollowedSkyTargets();
  planning::selectedComet().setValue(cometWithElements(DateTime::now().toUtc()));
  planning::cometSelection().setValue(true);
  planning::EphemerisSlots& page = planning::EphemerisSlots::instance();
  const int shown = page.tabIndex.value();
  // Writing the section already shown must not count as a change, or the selection would be lost
  // without the user leaving the page.
  page.tabIndex.setValue(shown);
  EXPECT_TRUE(planning::cometSelection().value()) << "the same section keeps it";
  page.tabIndex.setValue(shown + 1);
  EXPECT_FALSE(planning::cometSelection().value());
  EXPECT_FALSE(planning::selectedComet().value());
  EXPECT_FALSE(home::followedSkyTarget(47.4, 8.5));
  // The page's slots are a single shared instance, so the section is put back for later tests.
  page.tabIndex.setValue(shown);
}

// The Astro tab's comet comes from the comet list: the comet bright now.
TEST_F(CometSkyTargetsInstall, TheAstroTabPicksTheCometOfTheMomentFromTheList) {
  orvane::testing::LocalHttpServer server;
  // Two active comets, of which 12P at magnitude 8.9 is the brighter, as a lower magnitude means
  // more light than 13.1.
  server.route("GET", "/api/comet_list.api",
               {.body = R"j({"objects":[{"name":"12P","fullname":"12P/Pons-Brooks","is_active":true,"current_mag":8.9},)j"
                        R"j({"name":"C/2025 K1","fullname":"C/2025 K1 (ATLAS)","is_active":true,"current_mag":13.1}]})j"});
  // The query for orbital elements gets a table without rows, so the choice has to work from the
  // list alone.
  server.route("GET", "/sbdb_query.api", {.body = R"j({"fields":[],"data":[]})j"});
  // The settings are process-wide, so a copy is kept to put back once the answer is in.
  const planning::CometServiceSettings saved = planning::cometServiceSettings();
  planning::cometServiceSettings().cobsBaseUrl = server.baseUrl();
  planning::cometServiceSettings().smallBodyBaseUrl = server.baseUrl();
  planning::cometServiceSettings().mpcBaseUrl = server.baseUrl();
  planning::registerPlanningModule();
  home::registerFollowedSkyTargets();
  ASSERT_TRUE(planning::astroTabFeaturesPort.get().cometOfTheMoment);
  // The outer optional tells whether an answer has arrived, the inner one whether it names a
  // comet. With a single one, an answer of no comet would look like no answer yet.
  std::optional<std::optional<planning::CometOfTheMoment>> answer;
  // The result goes in as a parameter and not as a capture: the lambda is a temporary that is gone
  // once the call returns, while the coroutine keeps its parameters for when it resumes.
  platform::runDetached([](std::optional<std::optional<planning::CometOfTheMoment>>& out) -> QCoro::Task<> {
    out = co_await planning::astroTabFeaturesPort.get().cometOfTheMoment(12, DateTime::now());
  }(answer));
  // An EXPECT, so that the settings are still put back after a timeout; the ASSERT that may leave
  // the test comes after that.
  EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
  planning::cometServiceSettings() = saved;
  ASSERT_TRUE(answer && *answer);
  EXPECT_EQ((*answer)->name, "12P");
  EXPECT_DOUBLE_EQ((*answer)->magnitude, 8.9);
}

}  // namespace
}  // namespace orvane::root
