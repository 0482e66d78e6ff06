/*
 * Keeps one process-wide count of users and asks the location service to resume only when it rises
 * from 0 to 1.
 */
#include "common/context/live_location_updates.h"

#include "common/context/location_service.h"

namespace orvane::common::inline context {

namespace {
int& users() {
  static int count = 0;
  return count;
}
}  // namespace

void retainLocationUpdates() {
  if (++users() == 1) resumeDeviceUpdates(LocationService::instance());
}

void releaseLocationUpdates() {
  // An unmatched release leaves the count at 0, so the next retain still counts as the first.
  if (users() > 0) --users();
}

int locationUpdateUsers() { return users(); }

}  // namespace orvane::common::context
