// The corridor band chips: what they show and what they store.
#include "aerospace/corridors/aircraft_corridor_bands.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"

namespace orvane::aerospace {
namespace {

using B = CorridorAltitudeBand;

std::vector<std::string> stored() {
  return platform::Preferences::instance().getStringList(kCorridorVisibleBandsKey).value_or(std::vector<std::string>{"unset"});
}

TEST(ToggleCorridorBand, AnyShowsAllFourOrNoneAndOtherBandsToggle) {
  AircraftCorridorLayer layer;
  ASSERT_EQ(layer.shownBands().size(), 4u);
  toggleCorridorBand(layer, B::any);
  EXPECT_TRUE(layer.shownBands().empty()) << "all four were shown";
  EXPECT_EQ(stored(), std::vector<std::string>{});
  toggleCorridorBand(layer, B::cruise);
  toggleCorridorBand(layer, B::nearGround);
  EXPECT_EQ(layer.shownBands(), (std::set<B>{B::nearGround, B::cruise}));
  EXPECT_EQ(stored(), (std::vector<std::string>{"nearGround", "cruise"}));
  toggleCorridorBand(layer, B::any);
  EXPECT_EQ(stored(), (std::vector<std::string>{"nearGround", "lowerAirspace", "upperAirspace", "cruise"}))
      << "two shown: any shows all four";
  toggleCorridorBand(layer, B::lowerAirspace);
  EXPECT_EQ(stored(), (std::vector<std::string>{"nearGround", "upperAirspace", "cruise"}));
}

TEST(StoredCorridorBands, AllFourWithoutAStoredListAndUnknownNamesIgnored) {
  platform::Preferences& preferences = platform::Preferences::instance();
  preferences.remove(kCorridorVisibleBandsKey);
  EXPECT_EQ(storedCorridorBands().size(), 4u);
  preferences.setStringList(kCorridorVisibleBandsKey, {"cruise", "any", "stratosphere"});
  EXPECT_EQ(storedCorridorBands(), std::set<B>{B::cruise});
  preferences.setStringList(kCorridorVisibleBandsKey, {});
  EXPECT_TRUE(storedCorridorBands().empty());
  preferences.remove(kCorridorVisibleBandsKey);
}

}  // namespace
}  // namespace orvane::aerospace
