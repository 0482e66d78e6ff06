#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/terrain/core/peak_record.h"

namespace orvane::viewfinder {

// The locale keys for peak names from the operating system's locale (not the
// app's own language), language and region in canonical form.
std::vector<std::string> preferredPeakNameLocales();

// The backend's "Peak" rows inside `box`, at most `limit`, only those with
// "elevationMeters" at least `minElevation` when given, named for
// preferredPeakNameLocales. A failed reply, or one with a malformed row,
// throws (the whole reply counts as failed).
QCoro::Task<std::vector<common::PeakRecord>> fetchPeakRecordsInBox(common::GeoBox box, int limit,
                                                                   std::optional<double> minElevation);

}  // namespace orvane::viewfinder
