// Stored aircraft source names, the automatic order and set, the strategy and
// the shutter lead time.
#include <gtest/gtest.h>

#include "aerospace/aircraft/core/aircraft_source_kind.h"

namespace orvane::aerospace {
namespace {

using enum AircraftSourceKind;

// Names of single network members are read as the network as a whole, so older stored choices keep
// working. Retired names, "auto", unknown names and names in the wrong case all give no source.
TEST(AircraftSourceKind, StoredNamesReadWithRetiredAndAliasedMembers) {
  struct Case {
    std::optional<std::string_view> stored;
    std::optional<AircraftSourceKind> kind;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt}, {"auto", std::nullopt},       {"fr24", fr24},
      {"adsbNetwork", adsbNetwork}, {"adsbOne", std::nullopt},    {"airplanesLive", adsbNetwork},
      {"adsbFi", adsbNetwork},      {"adsbLol", adsbNetwork},     {"theAirTraffic", std::nullopt},
      {"adsbIq", std::nullopt},     {"rtlSdr", rtlSdr},           {"custom", custom},
      {"receiver", receiver},       {"tcpSbs", tcpSbs},           {"FR24", std::nullopt},
      {"adsbfi", std::nullopt},     {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseAircraftSource(c.stored), c.kind) << c.stored.value_or("(none)");
  // Every member's name is its stored name.
  for (const AircraftSourceKind kind : {fr24, adsbNetwork, rtlSdr, custom, receiver, tcpSbs}) {
    // Only kinds that read back as themselves are in this list. adsbFi, for example, is left out
    // because its name reads as adsbNetwork.
    EXPECT_EQ(parseAircraftSource(aircraftSourceKindName(kind)), kind);
  }
}

// The two loops together go through the nine kinds without an alias and the three with one.
// adsbNetwork has none itself, so following an alias once is enough.
TEST(AircraftSourceKind, OnlyNetworkMembersHaveAnAlias) {
  for (const AircraftSourceKind kind : {airplanesLive, adsbFi, adsbLol}) EXPECT_EQ(aircraftSourceAlias(kind), adsbNetwork);
  for (const AircraftSourceKind kind :
       {fr24, adsbNetwork, adsbOne, theAirTraffic, adsbIq, rtlSdr, custom, receiver, tcpSbs}) {
    EXPECT_EQ(aircraftSourceAlias(kind), std::nullopt);
  }
}

// With nothing stored, or an empty list, the order is the network alone. Once the list has an
// entry, even an unusable one, the missing defaults are added at the end, so {"junk"} gives the
// network and then fr24.
TEST(AircraftSourceKind, AutoOrderKeepsTheAutomaticKindsOnceAndAddsTheDefaults) {
  using Order = std::vector<AircraftSourceKind>;
  using Stored = std::optional<std::vector<std::string>>;
  EXPECT_EQ(parseAutoSourceOrder(std::nullopt), Order{adsbNetwork});
  EXPECT_EQ(parseAutoSourceOrder(Stored{std::vector<std::string>{}}), Order{adsbNetwork});
  // The repeated fr24 counts once, adsbOne and custom are not automatic kinds and drop out, and
  // the missing adsbNetwork is added behind.
  EXPECT_EQ(parseAutoSourceOrder(Stored{{"fr24", "adsbOne", "fr24", "custom"}}), (Order{fr24, adsbNetwork}));
  // adsbFi and adsbLol both become adsbNetwork, which keeps the place of the first; fr24 is then
  // added last.
  EXPECT_EQ(parseAutoSourceOrder(Stored{{"rtlSdr", "adsbFi", "adsbLol"}}), (Order{rtlSdr, adsbNetwork, fr24}));
  EXPECT_EQ(parseAutoSourceOrder(Stored{{"junk"}}), (Order{adsbNetwork, fr24}));
}

// The caller's fallback is used whole or not at all. If one stored name is usable, nothing is
// added from it, so a source the user has switched off stays off.
TEST(AircraftSourceKind, AutoEnabledSourcesFallBackWhenNothingUsableIsStored) {
  using Set = std::set<AircraftSourceKind>;
  using Stored = std::optional<std::vector<std::string>>;
  const Set fallback{adsbNetwork, fr24};
  EXPECT_EQ(parseAutoEnabledSources(std::nullopt, fallback), fallback);
  EXPECT_EQ(parseAutoEnabledSources(Stored{std::vector<std::string>{}}, fallback), fallback);
  EXPECT_EQ(parseAutoEnabledSources(Stored{{"custom", "receiver"}}, fallback), fallback);
  // airplanesLive becomes adsbNetwork and tcpSbs is dropped. fr24 is in the fallback but must not
  // appear.
  EXPECT_EQ(parseAutoEnabledSources(Stored{{"rtlSdr", "airplanesLive", "tcpSbs"}}, fallback), (Set{rtlSdr, adsbNetwork}));
}

// Only the exact name "roundRobin" selects that strategy; another case or no name means fallback.
TEST(AircraftSourceKind, StrategyAndLeadTime) {
  EXPECT_EQ(parseAutoSourceStrategy("roundRobin"), AirplaneAutoSourceStrategy::roundRobin);
  EXPECT_EQ(parseAutoSourceStrategy("fallback"), AirplaneAutoSourceStrategy::fallback);
  EXPECT_EQ(parseAutoSourceStrategy("RoundRobin"), AirplaneAutoSourceStrategy::fallback);
  EXPECT_EQ(parseAutoSourceStrategy(std::nullopt), AirplaneAutoSourceStrategy::fallback);

  // Lead times from 1 to 15 seconds are kept. Others become the default 4 and are not moved to the
  // nearest limit: 16 gives 4, not 15.
  const std::pair<std::optional<long long>, int> leads[] = {{std::nullopt, 4}, {0, 4}, {1, 1}, {15, 15}, {16, 4}, {-3, 4}};
  for (const auto& [stored, seconds] : leads) EXPECT_EQ(airplaneShootLeadSeconds(stored), seconds);
}

}  // namespace
}  // namespace orvane::aerospace
