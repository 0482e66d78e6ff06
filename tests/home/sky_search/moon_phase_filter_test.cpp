#include "home/sky_search/moon_phase_filter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvane::home {
namespace {

using common::MoonPhase;

TEST(MoonPhasesFromSelection, MapsPagePositionsToPhases) {
  EXPECT_EQ(moonPhasesFromSelection(std::nullopt), std::nullopt);
  EXPECT_EQ(moonPhasesFromSelection(std::set<int>{}), std::nullopt) << "nothing chosen filters nothing";
  EXPECT_EQ(moonPhasesFromSelection(std::set<int>{0, 4}), (std::set<MoonPhase>{MoonPhase::New, MoonPhase::Full}));
  EXPECT_EQ(moonPhasesFromSelection(std::set<int>{1, 6, 7}),
            (std::set<MoonPhase>{MoonPhase::WaxingCrescent, MoonPhase::LastQuarter, MoonPhase::WaningCrescent}));
  EXPECT_THROW(moonPhasesFromSelection(std::set<int>{8}), std::out_of_range);
  EXPECT_THROW(moonPhasesFromSelection(std::set<int>{-1}), std::out_of_range);
}

}  // namespace
}  // namespace orvane::home
