/*
 * Adds a rater's horizon scores to a forecast's sunrises and sunsets, matching each rating to its
 * date by index.
 */
#include "planning/summits/cloud_sea_sun_light.h"

#include <utility>
#include <vector>

#include "planning/summits/core/cloud_sea_day.h"
#include "planning/summits/ports.h"

namespace orvane::planning {

QCoro::Task<CloudSeaForecast> attachSunEventLight(CloudSeaForecast forecast, bool force, double latitude,
                                                  double longitude) {
  // Copied into the coroutine frame, so it outlasts the wait.
  const auto rate = cloudSeaHorizonLightPort.get().rateSunEventLight;
  if (!rate) co_return forecast;
  CloudSeaSunEvents found = cloudSeaSunEventsForRating(forecast, latitude, longitude);
  if (found.events.empty()) co_return forecast;
  const std::vector<CloudSeaSunRating> ratings = co_await rate(std::move(found.events), force, latitude, longitude);
  // Only the events were moved out; the slots remain for matching.
  co_return withSunEventRatings(std::move(forecast), found.eventSlots, ratings);
}

}  // namespace orvane::planning
