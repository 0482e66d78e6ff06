/*
 * Works out when the next analysis may be requested and whether a request is held back at a given
 * moment.
 */
#include "aerospace/corridors/core/corridor_request_schedule.h"

namespace orvane::aerospace {

base::DateTime corridorFirstOfNextMonth(const base::DateTime& time) {
  // The month is read in local time, since an instant late on 31 January in UTC can already be
  // February locally.
  const base::DateTime local = time.toLocal();
  // Month 13 normalises to January of the next year.
  return base::DateTime::local(local.year(), local.month() + 1, 1);
}

std::optional<base::DateTime> corridorNextRequestTime(const std::optional<base::DateTime>& nextRequestAt,
                                                      const std::optional<base::DateTime>& siteEnd) {
  // A given time wins even when it has already passed.
  if (nextRequestAt) return nextRequestAt;
  if (siteEnd) return corridorFirstOfNextMonth(*siteEnd);
  return std::nullopt;
}

bool corridorRequestLimited(const std::optional<base::DateTime>& nextRequestTime,
                            const std::optional<std::string>& status, const base::DateTime& now) {
  // A next request time equal to now no longer holds the request back, and a missing status never
  // equals the word.
  return (nextRequestTime && nextRequestTime->isAfter(now)) || status == "monthly_limit";
}

}  // namespace orvane::aerospace
