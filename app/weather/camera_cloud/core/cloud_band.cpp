/*
 * Ties each cloud band to its name, pressure level and usual height, and finds a band from its
 * name. A value outside the enum is answered as low throughout.
 */
#include "weather/camera_cloud/core/cloud_band.h"

namespace orvane::weather {

std::string_view cloudBandName(CloudBand band) {
  switch (band) {
    case CloudBand::low:
      return "low";
    case CloudBand::mid:
      return "mid";
    case CloudBand::high:
      return "high";
  }
  return "low";
}

std::optional<CloudBand> cloudBandFromName(std::string_view name) {
  // Comparing against cloudBandName keeps the spellings in one place, but a new band must be added
  // to this list or its name will not be found.
  for (const CloudBand band : {CloudBand::low, CloudBand::mid, CloudBand::high}) {
    if (cloudBandName(band) == name) return band;
  }
  return std::nullopt;
}

bool isCloudBandName(std::string_view name) { return cloudBandFromName(name).has_value(); }

int cloudBandPressureLevel(CloudBand band) {
  switch (band) {
    case CloudBand::low:
      return 850;
    case CloudBand::mid:
      return 600;
    case CloudBand::high:
      return 300;
  }
  return 850;
}

double defaultCloudBandHeight(CloudBand band) {
  switch (band) {
    case CloudBand::low:
      return 1460;
    case CloudBand::mid:
      return 4200;
    case CloudBand::high:
      return 9160;
  }
  return 1460;
}

}  // namespace orvane::weather
