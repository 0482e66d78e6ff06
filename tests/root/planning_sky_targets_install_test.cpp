// The planning pages' selected constellation and deep-sky object on the home
// map's sky dome.
#include <gtest/gtest.h>

#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "map/painters/ports.h"
#include "map/painters/sky_markers.h"
#include "planning/deep_sky/constellation_selection.h"
#include "planning/deep_sky/deep_sky_selection.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/planning_module.h"

namespace orvane::root {
namespace {

// Works on the sky selection port as the planning module fills it. The selections and the shown
// and chosen flags live outside the fixture, so TearDown resets them along with the port.
class PlanningSkyTargetsInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    map::homeMapSkySelectionPort.clear();
    planning::registerPlanningModule();
  }
  void TearDown() override {
    planning::selectedConstellation().setValue(std::nullopt);
    planning::selectedDeepSkyObject().setValue(std::nullopt);
    auto& slots = planning::AstroTargetSlots::instance();
    // Clearing the selected object does not by itself reset these slots here, so both flags are
    // turned off for the two kinds the tests select.
    for (const auto kind : {planning::AstroTargetKind::deepSky, planning::AstroTargetKind::constellations}) {
      slots.setShown(kind, false);
      slots.setChosen(kind, false);
    }
    map::homeMapSkySelectionPort.clear();
  }
  // A right ascension (degrees) on the equator that stands above, or below,
  // the horizon of the dome's observer now.
  static double raDegreesUp(bool up) {
    // Tries 24 right ascensions, 0 to 345 in steps of 15, and returns the first that is more than
    // 20 degrees above or below the horizon. The margin keeps the answer true while the clock runs
    // on between this call and the marker check. On the equator the greatest altitude is 90 minus
    // the latitude, so 30 at latitude 60, but no more than 20 from latitude 70 on. There the
    // search fails and the test goes on with 0.
    const map::SkyObserver observer = map::currentSkyObserver();
    for (double ra = 0; ra < 360; ra += 15) {
      const auto [azimuth, altitude] = astro::horizontalFromEquatorial(platform::toSelectedTimeZone(observer.time), 0,
                                                                       observer.latitude, observer.longitude, ra);
      if (up ? altitude > 20 : altitude < -20) return ra;
    }
    ADD_FAILURE() << "no such right ascension";
    return 0;
  }
  // Keeps the order of the markers, so comparing with a list of one id also proves that there is
  // no second marker.
  static std::vector<std::string> ids(const std::vector<map::SkyMarker>& markers) {
    std::vector<std::string> out;
    for (const auto& marker : markers) out.push_back(marker.id);
    return out;
  }
};

TEST_F(PlanningSkyTargetsInstall, TheSelectedConstellationIsMarkedWhileUp) {
  const auto& port = map::homeMapSkySelectionPort.get();
  ASSERT_TRUE(port.starMarkers);
  EXPECT_TRUE(port.starMarkers().empty()) << "nothing selected";
  // The constellation takes its right ascension in hours, hence the division by 15: 90 degrees
  // become 6. The deep-sky object below takes degrees.
  planning::selectConstellation({"Ori", "Orion", raDegreesUp(true) / 15, 0, 0.5});
  const auto markers = port.starMarkers();
  ASSERT_EQ(ids(markers), std::vector<std::string>{"constellation:selected"});
  EXPECT_EQ(markers[0].starKind, map::SkyStarKind::constellation);
  planning::selectConstellation({"Ori", "Orion", raDegreesUp(false) / 15, 0, 0.5});
  EXPECT_TRUE(port.starMarkers().empty()) << "below the horizon";
}

TEST_F(PlanningSkyTargetsInstall, TheSelectedDeepSkyObjectIsMarkedWhileShownAndUp) {
  const auto& port = map::homeMapSkySelectionPort.get();
  ASSERT_TRUE(port.deepSkyMarkers);
  common::DeepSkyObject object;
  object.id = "NGC1976";
  object.raDeg = raDegreesUp(true);
  // Setting the notifier alone only holds the object. selectDeepSkyObject is what also makes it
  // appear on the map, so the two calls are checked one after the other.
  planning::selectedDeepSkyObject().setValue(object);
  EXPECT_TRUE(port.deepSkyMarkers().empty()) << "held but not chosen for the map";
  planning::selectDeepSkyObject(object, planning::kDeepSkySourceCatalogue);
  EXPECT_EQ(ids(port.deepSkyMarkers()), std::vector<std::string>{"deepSky:selected"});
  // Each selection (constellation, deep-sky object, planet, the Astro tab's
  // targets) tells the dome to build its items again.
  EXPECT_EQ(port.selectionChanges.size(), 4u);
}

}  // namespace
}  // namespace orvane::root
