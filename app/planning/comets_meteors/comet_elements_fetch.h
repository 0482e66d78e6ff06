#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "planning/comets_meteors/core/comet_orbital_elements.h"

namespace orvane::planning {

// The Minor Planet Center's one-line comet elements file (8 s), kept in the
// card cache under "comets" for six hours unless `force`. A file without one
// readable comet is not kept: the last table stands in for it. None when no
// table came back (the fetch is in the network log).
QCoro::Task<std::optional<CometElementsTable>> fetchMpcCometElements(bool force = false);

// The comet elements of the small-body database's query (12 s), cached as
// the file above. A body that is no JSON is not kept: the last table stands
// in for it, and without one it throws CometDataError. None when no table
// came back.
QCoro::Task<std::optional<CometElementsTable>> fetchJplCometElements(bool force = false);

}  // namespace orvane::planning
