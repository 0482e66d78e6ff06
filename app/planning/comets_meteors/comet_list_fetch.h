#pragma once

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "planning/comets_meteors/core/comet_entry.h"

namespace orvane::planning {

// One load of the comet list.
struct CometListFetch {
  std::optional<base::DateTime> fetchedAt;
  std::vector<CometEntry> comets;
  bool fromCache = false;
};

// The observation service's comet list (card cache "comets", six hours
// unless `force`, 20 s), with the elements file and the small-body query
// fetched meanwhile, the first table to arrive waited for at most 2 s once
// the list is in (a failing source counts as none); the comets worth listing for
// the limit (parseCometList). No body throws platform::HttpError (notFound for
// 404, else server, or the request's own failure); an answer without an
// "objects" list throws HttpError server; a body that is no JSON throws
// CometDataError. Such an answer is not kept: the last good list stands in
// for it (fromCache), and only without one does the fetch throw.
QCoro::Task<CometListFetch> fetchCometList(double magnitudeLimit, bool force = false);

}  // namespace orvane::planning
