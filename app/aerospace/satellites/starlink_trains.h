#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "aerospace/satellites/core/starlink_launches.h"
#include "aerospace/satellites/core/tle_record.h"
#include "base/date_time.h"

namespace orvane::aerospace {

class SatelliteCatalogue;

// The element sets of one download and when they were fetched (the epoch
// when nothing could be read).
struct CatalogueGroupRecords {
  std::vector<TleRecord> records;
  base::DateTime fetchedAt = base::DateTime::fromMillisecondsSinceEpoch(0, true);
};

// The Starlink launches of the launch list from the UTC date of now plus
// `daysBack` days to six days after it, every page in order. Download
// failures pass on; a page that is not JSON throws its decoder's error; a
// "next" address outside the launch list's base address ends the paging.
QCoro::Task<std::vector<StarlinkLaunch>> fetchStarlinkLaunches(const SatelliteCatalogue& catalogue, int daysBack);

// The element sets of a group key ("int-<designator>", "sup-starlink-g<group>"),
// empty when the download fails with nothing stored, the answer holds no sets
// or does not read as element sets.
QCoro::Task<CatalogueGroupRecords> fetchCatalogueGroupRecords(const SatelliteCatalogue& catalogue,
                                                              std::string groupKey);

// Loads the designator table when first asked.
using DesignatorTableLoader = std::function<QCoro::Task<std::map<std::string, std::string>>()>;

// The launch's designator, normalised: its own when given (and not "null"),
// else the statistics page's for its group; none when neither has one.
QCoro::Task<std::optional<std::string>> resolveLaunchDesignator(StarlinkLaunch launch,
                                                                DesignatorTableLoader loadTable);

}  // namespace orvane::aerospace
