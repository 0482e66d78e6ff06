/*
 * Keeps a table from launch id to pad height, with a revision counter that the setter raises after
 * storing, so a listener that reads back gets the new value.
 */
#include "map/overlays/launch_pad_elevations.h"

#include <cmath>
#include <unordered_map>

namespace orvane::map {

namespace {

std::unordered_map<std::string, double>& padElevations() {
  static std::unordered_map<std::string, double> elevations;
  return elevations;
}

}  // namespace

void setLaunchPadElevationKm(const std::string& launchId, double km) {
  if (!std::isfinite(km)) return;
  auto& elevations = padElevations();
  const auto found = elevations.find(launchId);
  // The id must be present as well: a first value of 0 is stored and announced, although the
  // getter returned 0 before.
  if (found != elevations.end() && found->second == km) return;
  elevations[launchId] = km;
  launchPadElevationRevision().setValue(launchPadElevationRevision().value() + 1);
}

double launchPadElevationKm(const std::string& launchId) {
  const auto& elevations = padElevations();
  const auto found = elevations.find(launchId);
  return found == elevations.end() ? 0.0 : found->second;
}

platform::ValueNotifier<int>& launchPadElevationRevision() {
  static platform::ValueNotifier<int> revision(0);
  return revision;
}

}  // namespace orvane::map
