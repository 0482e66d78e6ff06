#pragma once

#include <map>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "planning/meteors/core/meteor_tally.h"

namespace orvane::planning {

// The tallies downloaded in this process, by address; never evicted, and a
// failed download stores nothing, so the next view tries again. UI thread only.
std::map<std::string, MeteorTally>& meteorTallyCache();

// The camera tally at `address` (a full URL): from the cache ("GMN tally
// cache"), else downloaded with the network's time-out and read. Each outcome
// is recorded in the network log under "meteors": "GMN tally HTTP 200", "GMN
// tally HTTP <status>" for another status, "GMN tally <kind>" for a failed
// request or a text that does not read (badData); only a read tally is given.
QCoro::Task<std::optional<MeteorTally>> fetchMeteorTally(std::string address);

}  // namespace orvane::planning
