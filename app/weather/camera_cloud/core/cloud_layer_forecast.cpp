/*
 * Answers from the forecast's plain data where a band's height comes from, how complete its cover
 * is and which height to use.
 */
#include "weather/camera_cloud/core/cloud_layer_forecast.h"

#include <cmath>

namespace orvane::weather {

CloudHeightSource CloudLayerForecast::heightSource(CloudBand band) const {
  // Manual is tested first, so a band in both sets counts as manual.
  if (manualBands.contains(band)) return CloudHeightSource::manual;
  if (pressureLevelBands.contains(band)) return CloudHeightSource::pressureLevel;
  return CloudHeightSource::defaultEstimate;
}

double CloudLayerForecast::coverageFraction(CloudBand band) const {
  if (cellCount == 0) return 0;
  std::size_t known = 0;
  for (const auto& [key, cell] : grid.cells) {
    const auto& value = cell.values[static_cast<std::size_t>(band)];
    // The divisor is the cells asked, so 3 known covers out of 4 asked give 0.75 even if the
    // fourth has no entry in the grid.
    known += value && !std::isnan(*value);
  }
  return static_cast<double>(known) / static_cast<double>(cellCount);
}

double cloudLevelHeightMeters(const CloudLayerForecast& forecast, CloudBand band) {
  // A stored NaN or infinity falls back to the default as a missing entry does.
  const auto stored = forecast.bandHeights.find(band);
  return stored != forecast.bandHeights.end() && std::isfinite(stored->second) ? stored->second
                                                                               : defaultCloudBandHeight(band);
}

}  // namespace orvane::weather
