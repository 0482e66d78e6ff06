#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "common/terrain/core/elevation_coverage.h"

namespace orvane::common::inline terrain {

// The reading to take of several readings of one point, for the stored source
// choice `preferredId` (elevationSourceFromId): the first, in list order, of
// that source with a height; else the first srtm90 reading with a height;
// else the first reading with a height; else none.
std::optional<ElevationReading> pickElevationReading(const std::vector<ElevationReading>& readings,
                                                     std::string_view preferredId);

}  // namespace orvane::common::terrain
