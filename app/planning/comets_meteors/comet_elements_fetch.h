#pragma once

#include <qcoro/qcorotask.h>

#include "planning/comets_meteors/core/comet_orbital_elements.h"

namespace orvane::planning {

// The comet elements of the small-body database's query, kept in the card
// cache under "comets" for six hours unless `force`. A fetch that gives no
// body (logged in the network log) gives an empty table; a body that is no
// JSON throws CometDataError.
QCoro::Task<CometElementsTable> fetchCometElementsTable(bool force = false);

}  // namespace orvane::planning
