// Where the data-source page keeps a check's result.
#include "aerospace/aircraft/aircraft_source_page_state.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

TEST(RecordSourceCheckResult, BuiltInKindElseKnownUserSourceThenClearsTheMarkers) {
  AircraftSourcePageState state;
  const auto busy = [&state](std::optional<AircraftSourceKind> kind, std::optional<std::string> id) {
    AircraftSourceCheckState checks = state.checks.value();
    checks.checkingKind = kind;
    checks.checkingUserSourceId = std::move(id);
    state.checks.setValue(std::move(checks));
  };
  int updates = 0;
  const platform::ListenerHandle counting = state.checks.addListener([&updates] { ++updates; });
  const AircraftSourceHealth working{.status = SourceStatus::working, .latencyMs = 90};
  const std::vector<std::string> ids{"fr24-mirror", "roof"};

  busy(AircraftSourceKind::fr24, std::nullopt);
  updates = 0;
  recordSourceCheckResult(state, "fr24", working, ids);
  EXPECT_EQ(updates, 1);  // one state update
  EXPECT_EQ(state.checks.value().builtInResults.at(AircraftSourceKind::fr24), working);
  EXPECT_EQ(state.checks.value().checkingKind, std::nullopt);

  busy(std::nullopt, "roof");
  recordSourceCheckResult(state, "roof", working, ids);
  EXPECT_EQ(state.checks.value().userSourceResults.at("roof"), working);
  EXPECT_EQ(state.checks.value().checkingUserSourceId, std::nullopt);

  // A kind's name wins over a user source of the same id; an unknown key
  // stores nothing but still clears the markers.
  recordSourceCheckResult(state, "adsbNetwork", working, {"adsbNetwork"});
  EXPECT_FALSE(state.checks.value().userSourceResults.contains("adsbNetwork"));
  busy(AircraftSourceKind::custom, "roof");
  recordSourceCheckResult(state, "gone", working, ids);
  EXPECT_FALSE(state.checks.value().userSourceResults.contains("gone"));
  EXPECT_EQ(state.checks.value().checkingKind, std::nullopt);
  EXPECT_EQ(state.checks.value().checkingUserSourceId, std::nullopt);
}

}  // namespace
}  // namespace orvane::aerospace
