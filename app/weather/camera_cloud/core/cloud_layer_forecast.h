#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "weather/camera_cloud/core/cloud_band.h"
#include "weather/camera_cloud/core/cloud_grid.h"

namespace orvane::weather {

// Where a band's height comes from.
enum class CloudHeightSource { defaultEstimate, manual, pressureLevel };

// The cloud forecast around the camera that the camera-cloud layers query,
// plain data copied whole into the workers that shade and draw it: the
// sampled cells with their band covers (percent) and ground elevation, keyed
// by their index text, the number of cells asked (sampled or not), per band
// the height (metres) of the user or of the pressure level at the sample
// nearest the camera, the bands whose height is the user's or a pressure
// level's, the ground elevation at the camera, the model's label and the
// instant of the samples (UTC, to the minute).
struct CloudLayerForecast {
  CloudGrid grid{};
  std::size_t cellCount = 0;
  std::map<CloudBand, double> bandHeights{};
  std::set<CloudBand> manualBands{};
  std::set<CloudBand> pressureLevelBands{};
  std::optional<double> groundElevation{};
  std::string modelName{};
  std::string runTime{};

  CloudHeightSource heightSource(CloudBand band) const;
  // The share (0..1) of the cells asked that have a cover for the band; 0
  // when none was asked.
  double coverageFraction(CloudBand band) const;
};

// The band's cloud-base height (metres): the forecast's, else the band's
// usual height (1460, 4200 or 9160 m).
double cloudLevelHeightMeters(const CloudLayerForecast& forecast, CloudBand band);

}  // namespace orvane::weather
