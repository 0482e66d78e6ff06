#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aerospace/satellites/core/catalog_entry_key.h"
#include "aerospace/satellites/core/transit_target.h"

namespace orvane::aerospace {

// The preference keys of the station transits page.
inline constexpr const char* kStationTransitsTargetsKey = "station_transits_targets";
inline constexpr const char* kStationPlanningDaysKey = "station_planning_days";  // shared with the passes page
inline constexpr const char* kStationPlanningDistanceKey = "station_planning_distance_km";
inline constexpr const char* kStationTransitsUnlimitedDistanceKey = "station_transits_unlimited_distance";
inline constexpr const char* kStationTransitsUseOemKey = "station_transits_use_oem";
inline constexpr const char* kStationTransitsSimultaneousKey = "station_transits_simultaneous";
inline constexpr const char* kStationTransitsSimultaneousMinutesKey = "station_transits_simultaneous_minutes";

// The values each setting may take; anything else read back is ignored.
inline constexpr std::array<int, 4> kPlanningDayOptions{3, 7, 14, 30};
inline constexpr std::array<int, 8> kTransitDistanceOptionsKm{20, 50, 80, 100, 150, 200, 300, 500};
// -1 is the same-instant option, shown as "Simultaneous Crossing".
inline constexpr std::array<int, 8> kSimultaneousWindowOptions{-1, 5, 10, 15, 20, 30, 45, 60};

// Every target in the enumeration's order.
inline constexpr std::array<TransitTarget, 9> kAllTransitTargets{
    TransitTarget::sun,     TransitTarget::moon,   TransitTarget::mercury, TransitTarget::venus,  TransitTarget::mars,
    TransitTarget::jupiter, TransitTarget::saturn, TransitTarget::uranus,  TransitTarget::neptune};

// The stored name of a target: "sun", "moon", "mercury" ... "neptune".
std::string_view transitTargetName(TransitTarget target);
// The targets whose names are in `names`, in the enumeration's order, each once.
std::vector<TransitTarget> transitTargetsNamed(const std::vector<std::string>& names);
// The names of `targets` in their order.
std::vector<std::string> transitTargetNames(const std::vector<TransitTarget>& targets);
// `targets` in the enumeration's order, each once.
std::vector<TransitTarget> inTargetOrder(const std::vector<TransitTarget>& targets);

// The page's settings, as they start and as the user sets them.
struct TransitSettings {
  std::vector<TransitTarget> targets{TransitTarget::sun, TransitTarget::moon};
  int planningDays = 7;
  int distanceKm = 80;
  bool useOem = false;
  bool simultaneous = false;
  int simultaneousWindowMinutes = 60;
  bool unlimitedDistance = false;
  friend bool operator==(const TransitSettings&, const TransitSettings&) = default;
};

// What the preference store held under the page's keys (none: absent or not
// of the key's kind).
struct StoredTransitSettings {
  std::optional<std::vector<std::string>> targets{};
  std::optional<int> planningDays{}, distanceKm{}, simultaneousWindowMinutes{};
  std::optional<bool> useOem{}, simultaneous{}, unlimitedDistance{};
};

// The settings after a restore: a stored value outside its list (or a target
// list naming no target) keeps the current value; absent switches read false.
TransitSettings applyStoredTransitSettings(const TransitSettings& current, const StoredTransitSettings& stored);

// The number of stations searched: the distinct catalogue numbers among the
// selection, 2 for an empty selection (the two crewed stations).
int selectedStationCount(const std::vector<SatelliteCatalogEntry>& selection);

// The distance sheet's options: the limited distances, then -1 (unlimited)
// only while simultaneous mode is active.
std::vector<int> transitDistanceSheetOptions(bool simultaneousActive);
// The window sheet's options: 0 (off), then kSimultaneousWindowOptions.
std::vector<int> simultaneousWindowSheetOptions();

}  // namespace orvane::aerospace
