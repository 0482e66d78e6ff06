#pragma once

namespace orvane::user_data {

// The time-zone lookup's network answer, for places the offline table does
// not settle.
void registerTimeZones();

}  // namespace orvane::user_data
