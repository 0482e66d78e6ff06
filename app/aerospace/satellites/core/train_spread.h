#pragma once

#include <utility>
#include <vector>

#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/satellites/core/train_dispersion.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The spread test of ground points (latitude, longitude in degrees), sorted
// by longitude: the central angles between neighbours summed and averaged;
// dispersed from a total of 20 degrees or an average of 1 degree. Fewer than
// two points count as dispersed with both separations 0.
TrainDispersion dispersionOfPoints(std::vector<std::pair<double, double>> points);

// The spread of a train's satellites at an instant: the sub-satellite points
// of the records that propagate (the others are left out). Fewer than two
// records count as dispersed with pointCount the number of records.
TrainDispersion assessTrainDispersion(const std::vector<TleRecord>& records, const base::DateTime& instant);

}  // namespace orvane::aerospace
