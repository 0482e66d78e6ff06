/*
 * Narrows place names and sky events down to those close to a shot in space or time. The
 * asynchronous lookup waits for its names under a time limit and then passes them through the same
 * distance filter that callers can use directly.
 */
#include "home/callbacks/shot_suggestions.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "common/geo/geodesy.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::home {
namespace {

// 30 minutes count: a difference below 30 minutes and one microsecond.
constexpr std::int64_t kEventWindowMicros = 1'800'000'001;

}  // namespace

std::vector<NearbyName> namesNearShot(const std::vector<NearbyName>& names, const common::GeoPoint& shotPlace) {
  std::vector<NearbyName> near;
  for (const NearbyName& name : names) {
    if (common::haversineDistanceMeters(name.position, shotPlace) <= kNearbyNameRadius) near.push_back(name);
  }
  return near;
}

std::vector<common::DayEvent> skyEventsNearShot(const std::vector<common::DayEvent>& events,
                                                const base::DateTime& shotTime) {
  // The absolute difference treats events before and after the shot alike.
  const auto distance = [&](const common::DayEvent& event) {
    return event.time.difference(shotTime).abs().inMicroseconds();
  };
  std::vector<common::DayEvent> near;
  for (const common::DayEvent& event : events) {
    if (!event.isEmpty() && distance(event) < kEventWindowMicros) near.push_back(event);
  }
  // Equal distances keep their input order, for example one event 10 minutes before the shot and
  // one 10 minutes after.
  std::stable_sort(near.begin(), near.end(),
                   [&](const common::DayEvent& a, const common::DayEvent& b) { return distance(a) < distance(b); });
  return near;
}

// Both parameters are taken by value so that they live in the coroutine while it is suspended.
QCoro::Task<std::vector<NearbyName>> lookupNamesNearShot(QCoro::Task<std::vector<NearbyName>> lookup,
                                                         common::GeoPoint shotPlace) {
  std::vector<NearbyName> names;
  try {
    // A timeout arrives as an exception too, so it shares the path below with a failed lookup.
    names = co_await platform::withTimeout(std::move(lookup), kNameLookupLimit);
  } catch (...) {
    platform::logLine("[shot] nearby names: " + platform::describeError(std::current_exception()));
    co_return std::vector<NearbyName>{};
  }
  co_return namesNearShot(names, shotPlace);
}

}  // namespace orvane::home
