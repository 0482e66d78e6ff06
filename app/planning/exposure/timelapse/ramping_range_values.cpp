#include "planning/exposure/timelapse/ramping_range_values.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

double positiveOr(const platform::Preferences& preferences, const std::string& key, double fallback) {
  const std::optional<double> value = preferences.getDouble(key);
  return value && std::isfinite(*value) && *value > 0 ? *value : fallback;
}

int isoOr(const platform::Preferences& preferences, const std::string& key, int fallback) {
  const std::optional<double> value = preferences.getDouble(key);
  if (!value || !std::isfinite(*value) || *value <= 0 || *value > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(std::lround(*value));
}

}  // namespace

RampingRangeValues readRampingRangeValues(const platform::Preferences& preferences) {
  RampingRangeValues values;
  values.shutterShortest = positiveOr(preferences, "exp.shutter_shortest", values.shutterShortest);
  values.shutterLongest = positiveOr(preferences, "exp.shutter_longest", values.shutterLongest);
  values.apertureWidest = positiveOr(preferences, "exp.aperture_widest", values.apertureWidest);
  values.apertureNarrowest = positiveOr(preferences, "exp.aperture_narrowest", values.apertureNarrowest);
  values.planAperture = positiveOr(preferences, "exp.aperture", values.planAperture);
  values.isoFloor = isoOr(preferences, "exp.iso_floor", values.isoFloor);
  values.isoMaxUsable = isoOr(preferences, "exp.iso_max_usable", values.isoMaxUsable);
  values.isoCeiling = isoOr(preferences, "exp.iso_ceiling", values.isoCeiling);
  return values;
}

}  // namespace orvane::planning
