#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

#include "base/date_time.h"

namespace orvane::weather {

// The percent of the Moon's disc lit at `time` (the phase seen from latitude
// 0, longitude 0), computed off the UI loop; none when the computation fails.
QCoro::Task<std::optional<double>> moonIlluminationPercentAt(base::DateTime time);

}  // namespace orvane::weather
