#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/cloud_profile_chart.h"
#include "weather/forecast/core/cloud_profile_request.h"
#include "weather/forecast/core/horizon_crossings.h"

namespace orvane::weather {

// The forward distances (km) of a profile's sample points: finer near the
// observer for a time subject, whose sight line climbs steeply.
const std::vector<double>& profileForwardDistancesKm(CloudProfileSubject subject);
// The distances (km) sampled behind the observer.
inline const std::vector<double> kProfileBehindDistancesKm{150, 300, 500};

// Same year, month and day as the date-times' own fields read.
bool isSameDay(const base::DateTime& a, const base::DateTime& b);
// The date-time cut to its whole hour, in its own zone.
base::DateTime wholeHourOf(const base::DateTime& time);
// Midnight of the date-time's day, in its own zone.
base::DateTime midnightOf(const base::DateTime& time);

// The index of the hour whose wall-clock time is closest to `time` (the
// earlier on a tie); none without hours.
std::optional<std::size_t> nearestForecastHour(const std::vector<ForecastHour>& hours, const base::DateTime& time);

// The event a profile is drawn for: the first rise for sunrise, the first
// set for every other subject; the first event when none matches.
std::optional<HorizonEvent> pickProfileEvent(CloudProfileSubject subject, const std::vector<HorizonEvent>& events);

// The forecast hour of a loaded sunrise or sunset event, when the subject
// is still the loaded one and the hour lies within one hour of the event.
std::optional<ForecastHour> eventForecastHour(CloudProfileSubject subject,
                                              std::optional<CloudProfileSubject> loadedSubject,
                                              const std::optional<HorizonEvent>& loadedEvent);

// The profile hour closest to the event time (the earlier on a tie), when
// at most 2 hours away and within the observer's columns; none otherwise.
std::optional<std::size_t> profileHourIndex(const PressureProfileSet& profile, const base::DateTime& eventTime);

// Altitude and azimuth (degrees) of the subject at an instant: the Moon's
// for the Moon, the galactic centre's for the Milky Way centre, else the
// Sun's; observer at height 0, no refraction.
std::pair<double, double> subjectAltAz(CloudProfileSubject subject, const base::DateTime& instant, double latitude,
                                       double longitude);

// What the loaded profile is drawn from.
struct ProfileChartInputs {
  CloudProfileSubject subject = CloudProfileSubject::sunset;
  std::optional<CloudProfileSubject> loadedSubject{};
  std::optional<HorizonEvent> loadedEvent{};
  std::optional<PressureProfileSet> profile{};
  std::vector<double> distancesKm{};                    // in sample-point order: 0, forward, behind (negative)
  std::vector<std::optional<double>> terrainHeights{};  // same order; may be shorter
  std::optional<double> loadedSubjectAltitude{};
  base::DateTime drawingTime{};  // display-zone wall clock
  base::DateTime eventTime{};    // the loaded event's time on the display-zone wall clock
  double latitude = 0;
  double longitude = 0;
  // Altitude and azimuth of a subject at a display-zone wall-clock time.
  std::function<std::pair<double, double>(CloudProfileSubject, const base::DateTime&)> altAzAt{};
};

// The chart's data, or none: without a profile, an event or sample points,
// while another subject's profile is loaded (time subjects), or when no
// profile hour lies within 2 hours of the event. Points are ordered by
// signed distance; a time subject carries its position at the drawing time.
std::optional<CloudProfileChartData> buildProfileChartData(const ProfileChartInputs& inputs);

// True when a profile and an event are loaded but no profile hour lies
// within 2 hours of the event: the forecast does not reach that far.
bool profileBeyondForecast(const std::optional<PressureProfileSet>& profile,
                           const std::optional<HorizonEvent>& loadedEvent);

}  // namespace orvane::weather
