#include "home/sky_search/sky_search_filters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::home {
namespace {

using F = SkyTimeFilter;
using P = SkyMoonPhaseFilter;

TEST(SkySearchFilters, TimeOfDayBandsAndHalvesOfTheDay) {
  struct Case {
    std::vector<F> filters;
    int hour;
    double sunAltitude;
    bool passes;
  };
  const std::vector<Case> cases{
      {{}, 3, -40, true},
      {{F::golden}, 20, -0.83, true},
      {{F::civil}, 20, -0.83, false},
      {{F::civil}, 20, -0.84, true},
      {{F::blue}, 20, -4, true},
      {{F::blue}, 20, -8.01, false},
      {{F::daytime}, 12, 30, true},
      {{F::night}, 1, -18, false},
      {{F::astronomical}, 1, -18, true},
      {{F::nautical, F::night}, 1, -25, true},
      {{F::beforeMidnight}, 12, 30, true},
      {{F::beforeMidnight}, 23, -30, true},
      {{F::beforeMidnight}, 11, -30, false},
      {{F::afterMidnight}, 12, 30, true},
      {{F::afterMidnight}, 13, -30, false},
      {{F::beforeMidnight, F::afterMidnight}, 3, -30, true},
      {{F::night, F::afterMidnight}, 3, -30, true},
      {{F::night, F::afterMidnight}, 22, -30, false},
      {{F::golden, F::beforeMidnight}, 20, -10, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(passesTimeFilters(c.filters, c.hour, c.sunAltitude), c.passes)
        << c.filters.size() << " filters, hour " << c.hour << ", sun " << c.sunAltitude;
  }
}

TEST(SkySearchFilters, MoonPhasesAndSupermoons) {
  struct Case {
    std::vector<P> filters;
    double phaseAngle;
    double distanceKm;
    bool passes;
  };
  const std::vector<Case> cases{
      {{}, 90, 380'000, true},
      {{P::superMoon}, 0, 360'000, true},
      {{P::superMoon}, 0, 380'000, false},
      {{P::superMoon}, 90, 360'000, false},
      {{P::superMoon}, 0, 0, false},
      {{P::superMoon, P::full}, 0, 360'000, true},
      {{P::superMoon, P::newMoon}, 0, 360'000, false},
      {{P::superMoon, P::newMoon}, 180, 360'000, false},
      {{P::full}, 0, 400'000, true},
      {{P::firstQuarter}, 90, 384'000, true},
      {{P::lastQuarter}, 90, 384'000, false},
      {{P::lastQuarter}, 270, 384'000, true},
      {{P::waxingCrescent, P::waningCrescent}, 225, 384'000, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(passesPhaseFilters(c.filters, c.phaseAngle, c.distanceKm), c.passes)
        << c.filters.size() << " filters, angle " << c.phaseAngle << ", " << c.distanceKm << " km";
  }
}

TEST(SkySearchFilters, NamesAndEnginePhases) {
  for (const F f : kSkyTimeFilters) EXPECT_EQ(skyTimeFilterNamed(skyTimeFilterName(f)), f);
  for (const P f : kSkyMoonPhaseFilters) EXPECT_EQ(skyMoonPhaseFilterNamed(skyMoonPhaseFilterName(f)), f);
  EXPECT_EQ(skyMoonPhaseFilterName(P::superMoon), "superMoon");
  EXPECT_FALSE(skyTimeFilterNamed("Daytime").has_value());

  EXPECT_FALSE(moonPhasesOfFilters(std::nullopt).has_value());
  EXPECT_FALSE(moonPhasesOfFilters(std::set<P>{}).has_value());
  EXPECT_EQ(moonPhasesOfFilters(std::set<P>{P::superMoon, P::newMoon}),
            (std::set<common::MoonPhase>{common::MoonPhase::Full, common::MoonPhase::New}));
  EXPECT_EQ(phaseFilterOfAngle(0), P::full);
  EXPECT_EQ(phaseFilterOfAngle(200), P::waningCrescent);
}

}  // namespace
}  // namespace orvane::home
