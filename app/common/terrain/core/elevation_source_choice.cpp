#include "common/terrain/core/elevation_source_choice.h"

namespace orvane::common::inline terrain {

std::optional<ElevationReading> pickElevationReading(const std::vector<ElevationReading>& readings,
                                                     std::string_view preferredId) {
  const ElevationSource preferred = elevationSourceFromId(preferredId);
  const auto firstWithHeight = [&](auto wanted) -> std::optional<ElevationReading> {
    for (const ElevationReading& reading : readings) {
      if (reading.height && wanted(reading.source)) return reading;
    }
    return std::nullopt;
  };
  if (auto reading = firstWithHeight([&](ElevationSource s) { return s == preferred; })) return reading;
  if (auto reading = firstWithHeight([](ElevationSource s) { return s == ElevationSource::srtm90; })) return reading;
  return firstWithHeight([](ElevationSource) { return true; });
}

}  // namespace orvane::common::terrain
