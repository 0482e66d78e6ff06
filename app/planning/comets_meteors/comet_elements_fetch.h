#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "planning/comets_meteors/core/comet_orbital_elements.h"

namespace orvane::planning {

// The Minor Planet Center's one-line comet elements file (8 s), kept in the
// card cache under "comets" for six hours unless `force`. None when no body
// came back (the fetch is in the network log).
QCoro::Task<std::optional<CometElementsTable>> fetchMpcCometElements(bool force = false);

// The comet elements of the small-body database's query (12 s), cached as
// the file above. None when no body came back; a body that is no JSON throws
// CometDataError.
QCoro::Task<std::optional<CometElementsTable>> fetchJplCometElements(bool force = false);

}  // namespace orvane::planning
