/*
 * Converts transit settings between their stored form and the values in use, and lists the choices
 * the sheets offer. Targets are stored by name: transitTargetName gives the name and
 * transitTargetsNamed finds the targets again through it, so both directions share one table.
 * applyStoredTransitSettings checks restored numbers against the option arrays that also feed the
 * sheets.
 */
#include "aerospace/station_transits/core/station_transit_settings.h"

#include <algorithm>
#include <set>

namespace orvane::aerospace {

namespace {

template <typename Options>
bool isOneOf(const Options& options, int value) {
  return std::find(options.begin(), options.end(), value) != options.end();
}

}  // namespace

std::string_view transitTargetName(TransitTarget target) {
  switch (target) {
    case TransitTarget::sun: return "sun";
    case TransitTarget::moon: return "moon";
    case TransitTarget::mercury: return "mercury";
    case TransitTarget::venus: return "venus";
    case TransitTarget::mars: return "mars";
    case TransitTarget::jupiter: return "jupiter";
    case TransitTarget::saturn: return "saturn";
    case TransitTarget::uranus: return "uranus";
    case TransitTarget::neptune: return "neptune";
  }
  // Reached only by a value that no case lists, such as one cast from an integer.
  return "sun";
}

std::vector<TransitTarget> transitTargetsNamed(const std::vector<std::string>& names) {
  std::vector<TransitTarget> targets;
  // Walking the full list instead of the names fixes the order and drops repeats and unknown
  // names: "moon", "sun", "moon" gives sun, moon. The match is exact, so "Sun" finds nothing.
  for (TransitTarget target : kAllTransitTargets) {
    if (std::find(names.begin(), names.end(), transitTargetName(target)) != names.end()) targets.push_back(target);
  }
  return targets;
}

std::vector<std::string> transitTargetNames(const std::vector<TransitTarget>& targets) {
  std::vector<std::string> names;
  for (TransitTarget target : targets) names.emplace_back(transitTargetName(target));
  return names;
}

std::vector<TransitTarget> inTargetOrder(const std::vector<TransitTarget>& targets) {
  std::vector<TransitTarget> ordered;
  for (TransitTarget target : kAllTransitTargets) {
    if (std::find(targets.begin(), targets.end(), target) != targets.end()) ordered.push_back(target);
  }
  return ordered;
}

TransitSettings applyStoredTransitSettings(const TransitSettings& current, const StoredTransitSettings& stored) {
  TransitSettings out = current;
  // The presence test must come first, as the value is dereferenced next. A stored 10 is not an
  // option and leaves the current days.
  if (stored.planningDays && isOneOf(kPlanningDayOptions, *stored.planningDays)) out.planningDays = *stored.planningDays;
  if (stored.distanceKm && isOneOf(kTransitDistanceOptionsKm, *stored.distanceKm)) out.distanceKm = *stored.distanceKm;
  if (stored.targets) {
    std::vector<TransitTarget> targets = transitTargetsNamed(*stored.targets);
    // An empty list would leave the search without a target, so it does not replace the current
    // one.
    if (!targets.empty()) out.targets = std::move(targets);
  }
  // Unlike the numbers, an absent switch turns off even when it is on in the current settings.
  out.useOem = stored.useOem.value_or(false);
  out.simultaneous = stored.simultaneous.value_or(false);
  if (stored.simultaneousWindowMinutes && isOneOf(kSimultaneousWindowOptions, *stored.simultaneousWindowMinutes)) {
    out.simultaneousWindowMinutes = *stored.simultaneousWindowMinutes;
  }
  out.unlimitedDistance = stored.unlimitedDistance.value_or(false);
  return out;
}

int selectedStationCount(const std::vector<SatelliteCatalogEntry>& selection) {
  if (selection.empty()) return 2;
  std::set<std::int64_t> numbers;
  // The set counts a repeated catalogue number once: entries 1, 1 and 2 give 2.
  for (const SatelliteCatalogEntry& entry : selection) numbers.insert(entry.catalogNumber);
  return static_cast<int>(numbers.size());
}

std::vector<int> transitDistanceSheetOptions(bool simultaneousActive) {
  std::vector<int> options(kTransitDistanceOptionsKm.begin(), kTransitDistanceOptionsKm.end());
  // The -1 is not in kTransitDistanceOptionsKm, so a restore would refuse it as distanceKm;
  // unlimited distance has its own flag.
  if (simultaneousActive) options.push_back(-1);
  return options;
}

std::vector<int> simultaneousWindowSheetOptions() {
  std::vector<int> options{0};
  options.insert(options.end(), kSimultaneousWindowOptions.begin(), kSimultaneousWindowOptions.end());
  return options;
}

}  // namespace orvane::aerospace
