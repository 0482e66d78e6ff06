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

TEST(SourceCheckResults, StoredResultsReadBackAndUnreadableRecordsAreLeftOut) {
  platform::Preferences& store = platform::Preferences::instance();
  AircraftSourcePageState saved;
  AircraftSourceCheckState checks;
  checks.builtInResults[AircraftSourceKind::adsbNetwork] = {.status = SourceStatus::working, .latencyMs = 210,
                                                            .checkedAt = base::DateTime::utc(2026, 12, 31, 22)};
  checks.userSourceResults["roof"] = {.status = SourceStatus::failed, .message = "timeout",
                                      .checkedAt = base::DateTime::utc(2026, 12, 31, 21, 30)};
  saved.checks.setValue(checks);
  saveSourceCheckResults(saved, store);
  AircraftSourcePageState opened;
  loadSourceCheckResults(opened, store);
  EXPECT_EQ(opened.checks.value(), checks);

  store.setString(kAircraftSourceCheckResultsKey,
                  R"({"builtIn":{"fr24":{"status":"slow","latencyMs":"x"},"noSuchKind":{"status":"working"}},)"
                  R"("userSources":{"roof":{"status":"blocked"}}})");
  AircraftSourcePageState partial;
  loadSourceCheckResults(partial, store);
  EXPECT_TRUE(partial.checks.value().builtInResults.empty());
  EXPECT_EQ(partial.checks.value().userSourceResults.at("roof").status, SourceStatus::blocked);

  for (const char* damaged : {"[1]", "not json"}) {
    store.setString(kAircraftSourceCheckResultsKey, damaged);
    AircraftSourcePageState none;
    loadSourceCheckResults(none, store);
    EXPECT_EQ(none.checks.value(), AircraftSourceCheckState{}) << damaged;
  }
  store.remove(kAircraftSourceCheckResultsKey);
}

}  // namespace
}  // namespace orvane::aerospace
