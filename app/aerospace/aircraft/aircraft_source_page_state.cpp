#include "aerospace/aircraft/aircraft_source_page_state.h"

#include <algorithm>

namespace orvane::aerospace {
namespace {

std::optional<AircraftSourceKind> kindNamed(std::string_view name) {
  for (int i = 0; i <= static_cast<int>(AircraftSourceKind::tcpSbs); ++i) {
    const auto kind = static_cast<AircraftSourceKind>(i);
    if (aircraftSourceKindName(kind) == name) return kind;
  }
  return std::nullopt;
}

}  // namespace

void recordSourceCheckResult(AircraftSourcePageState& state, std::string_view key, const AircraftSourceHealth& result,
                             const std::vector<std::string>& userSourceIds) {
  AircraftSourceCheckState next = state.checks.value();
  if (const std::optional<AircraftSourceKind> kind = kindNamed(key)) {
    next.builtInResults[*kind] = result;
  } else if (std::ranges::find(userSourceIds, key) != userSourceIds.end()) {
    next.userSourceResults[std::string(key)] = result;
  }
  next.checkingKind.reset();
  next.checkingUserSourceId.reset();
  state.checks.setValue(std::move(next));
}

}  // namespace orvane::aerospace
