#pragma once

#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "planning/comets_meteors/comet_service_settings.h"
#include "planning/comets_meteors/core/comet_observation.h"

namespace orvane::planning {

// The observations of one comet between two instants, oldest first, from the
// first page of the service's list. A request that fails or answers another
// status than 200 is recorded as a failure in the network log under
// "comets" and gives none; a 200 whose body is not an observation list throws
// CometDataError.
QCoro::Task<std::vector<CometObservation>> fetchCometObservations(std::string shortName, base::DateTime start,
                                                                  base::DateTime end);

}  // namespace orvane::planning
