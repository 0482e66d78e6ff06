/*
 * Groups a forecast's scored hours into calendar days with their best hour and sun light, and
 * turns scores into verdicts and message keys. A light is first estimated from the weather nearest
 * the event, and a rater's score for the same date replaces the estimate. To get such scores, the
 * events are collected with their date slots, rated elsewhere and written into the forecast's
 * maps, which the day building then reads.
 */
#include "planning/summits/core/cloud_sea_day.h"

#include <algorithm>
#include <map>

namespace orvane::planning {

CloudSeaVerdict cloudSeaDayVerdict(double score) {
  if (score >= 0.88) return CloudSeaVerdict::excellent;
  if (score >= 0.72) return CloudSeaVerdict::good;
  if (score >= 0.45) return CloudSeaVerdict::possible;
  return CloudSeaVerdict::poor;
}

CloudSeaVerdict sunLightVerdict(double score) {
  if (score >= 0.72) return CloudSeaVerdict::good;
  if (score >= 0.45) return CloudSeaVerdict::possible;
  return CloudSeaVerdict::poor;
}

const char* cloudSeaVerdictLabelKey(CloudSeaVerdict verdict) {
  switch (verdict) {
    case CloudSeaVerdict::excellent: return "cloud_sea_verdict_excellent";
    case CloudSeaVerdict::good: return "cloud_sea_verdict_good";
    case CloudSeaVerdict::possible: return "cloud_sea_verdict_possible";
    case CloudSeaVerdict::poor: return "text_poor";
  }
  // Reached only by a value outside the enumerators; without a default case the compiler can still
  // warn of a missing one.
  return "text_poor";
}

const char* sunLightLabelKey(CloudSeaVerdict verdict) {
  switch (verdict) {
    // sunLightVerdict does not return excellent, but the case keeps the switch complete and gives
    // it the text of good.
    case CloudSeaVerdict::excellent:
    case CloudSeaVerdict::good: return "cloud_sea_light_good";
    case CloudSeaVerdict::possible: return "cloud_sea_light_possible";
    case CloudSeaVerdict::poor: return "text_obstructed";
  }
  return "text_obstructed";
}

double sunEventLightScore(const CloudSeaHour& hour) {
  const double dry =
      hour.precipitationMm <= 0.1 ? 1.0 : std::clamp(1 - (hour.precipitationMm - 0.1) / 1.4, 0.0, 1.0);
  return std::clamp(0.45 * hour.upperSkyFactor + 0.30 * hour.deckFactor + 0.15 * dry + 0.10 * hour.calmFactor, 0.0,
                    1.0);
}

base::CalendarDate calendarDateOf(const base::WallClock& time) {
  return base::CalendarDate::normalised(time.year, time.month, time.day);
}

bool isSameCalendarDay(const base::WallClock& a, const base::WallClock& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

std::optional<CloudSeaHour> bestCloudSeaHour(const std::vector<CloudSeaHour>& hours) {
  const CloudSeaHour* best = nullptr;
  for (const CloudSeaHour& hour : hours) {
    // The strict comparison keeps the earlier hour on a tie.
    if (!best || hour.score > best->score) best = &hour;
  }
  return best ? std::optional(*best) : std::nullopt;
}

std::optional<CloudSeaDay> bestCloudSeaDay(const std::vector<CloudSeaDay>& days) {
  const CloudSeaDay* best = nullptr;
  for (const CloudSeaDay& day : days) {
    if (!best || day.bestHour.score > best->bestHour.score) best = &day;
  }
  return best ? std::optional(*best) : std::nullopt;
}

namespace {

// The map orders the dates; within a date the hours keep the reply's order.
std::map<base::CalendarDate, std::vector<CloudSeaHour>> hoursByDate(const CloudSeaForecast& forecast) {
  std::map<base::CalendarDate, std::vector<CloudSeaHour>> byDate;
  for (const CloudSeaHour& hour : forecast.hours) byDate[calendarDateOf(hour.localTime)].push_back(hour);
  return byDate;
}

// The light of the day's event, rated where the rater scored that date: a
// rating without the event found in the day's hours (polar night) stays unused.
std::optional<CloudSeaSunLight> sunLight(const std::vector<CloudSeaHour>& hours, bool rising,
                                         const base::CalendarDate& date,
                                         const std::map<base::CalendarDate, double>& scores,
                                         const std::map<base::CalendarDate, CloudSeaHorizonDetailHandle>& details) {
  const std::optional<SunEventWithWeather> event = findSunEventInSamples(hours, rising);
  if (!event) return std::nullopt;
  CloudSeaSunLight light{event->localTime, sunEventLightScore(event->nearest), {}};
  if (const auto score = scores.find(date); score != scores.end()) {
    light.score = score->second;
    // The detail is looked up only beside a score, so an estimated light carries none.
    if (const auto detail = details.find(date); detail != details.end()) light.horizonDetail = detail->second;
  }
  return light;
}

}  // namespace

std::vector<CloudSeaDay> buildCloudSeaDays(const CloudSeaForecast& forecast) {
  const auto byDate = hoursByDate(forecast);
  std::vector<CloudSeaDay> days;
  days.reserve(byDate.size());
  for (const auto& [date, hours] : byDate) {
    // Safe to dereference: a date enters the map only together with an hour, so no group is empty.
    days.push_back({date, *bestCloudSeaHour(hours),
                    sunLight(hours, true, date, forecast.sunriseScores, forecast.sunriseDetails),
                    sunLight(hours, false, date, forecast.sunsetScores, forecast.sunsetDetails)});
  }
  return days;
}

CloudSeaSunEvents cloudSeaSunEventsForRating(const CloudSeaForecast& forecast, double latitude, double longitude) {
  CloudSeaSunEvents found;
  for (const auto& [date, hours] : hoursByDate(forecast)) {
    for (const bool rising : {true, false}) {
      const std::optional<SunEventWithWeather> event = findSunEventInSamples(hours, rising);
      // Skipping before both push_backs keeps events and slots the same length, which the matching
      // by index relies on.
      if (!event) continue;
      found.events.push_back(makeSunEventWithWeather(*event, rising, latitude, longitude));
      found.eventSlots.push_back({date, rising});
    }
  }
  return found;
}

CloudSeaForecast withSunEventRatings(CloudSeaForecast forecast, const std::vector<CloudSeaSunEventSlot>& eventSlots,
                                     const std::vector<CloudSeaSunRating>& ratings) {
  // The shorter list sets the end, so events left without a rating get no map entry here and a day
  // falls back on the estimate unless an earlier score exists.
  for (std::size_t i = 0; i < std::min(eventSlots.size(), ratings.size()); ++i) {
    const CloudSeaSunEventSlot& slot = eventSlots[i];
    (slot.rising ? forecast.sunriseScores : forecast.sunsetScores)[slot.date] = ratings[i].score;
    // An empty handle is not stored and leaves the date's detail entry as it was.
    if (ratings[i].horizonDetail) {
      (slot.rising ? forecast.sunriseDetails : forecast.sunsetDetails)[slot.date] = ratings[i].horizonDetail;
    }
  }
  return forecast;
}

}  // namespace orvane::planning
