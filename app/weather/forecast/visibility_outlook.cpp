/*
 * Works out in which of the coming hours the Sun and the Moon can be seen. visibleHourSamples
 * picks the hours with the body up and rates them from the hourly forecast; assessVisibleHours
 * replaces those ratings with ones taken along the sight line where cloud profiles exist.
 * buildVisibilityOutlook runs both for the two bodies together, adds a pass per comparison model
 * in the automatic mode, then splits the samples by body again and has each part summarised.
 */
#include "weather/forecast/visibility_outlook.h"

#include <algorithm>
#include <map>

#include "weather/forecast/sight_line_passes.h"
#include "weather/forecast/core/above_horizon_spans.h"
#include "weather/forecast/core/forecast_answer_parser.h"
#include "weather/forecast/core/forecast_variables.h"
#include "weather/forecast/core/sight_line_assessment.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {

namespace {

constexpr base::Duration kOutlookLength = base::Duration::hours(48);

std::vector<VisibilitySample> ofBody(const std::vector<VisibilitySample>& samples, SkyBody body) {
  std::vector<VisibilitySample> out;
  std::copy_if(samples.begin(), samples.end(), std::back_inserter(out),
               [body](const VisibilitySample& s) { return s.body == body; });
  return out;
}

}  // namespace

std::vector<VisibilitySample> visibleHourSamples(const PointForecast& forecast, SkyBody body,
                                                 const std::optional<base::DateTime>& spanStart,
                                                 const std::optional<base::DateTime>& spanEnd,
                                                 const base::DateTime& horizonEnd, double latitude,
                                                 double longitude) {
  std::vector<VisibilitySample> samples;
  // A body without both ends of its span yields no samples.
  if (!spanStart || !spanEnd) return samples;
  for (const ForecastHour& hour : forecast.hours) {
    const base::DateTime hourEnd = hour.localTime + base::Duration::hours(1);
    // The hour is taken as a one-hour interval that need only overlap the span. With a span from
    // 06:30 to 20:10, the hour 06:00 passes since it ends at 07:00, 20:00 passes and 21:00 does
    // not.
    if (hour.localTime >= horizonEnd || *spanStart >= hourEnd || hour.localTime >= *spanEnd) continue;
    const double altitude = body == SkyBody::sun ? hour.sunAltitude : hour.moonAltitude;
    // Written as a negation so that a NaN altitude is dropped too.
    if (!(altitude > 0)) continue;
    VisibilitySample sample;
    sample.body = body;
    sample.hour = hour;
    sample.altitude = altitude;
    sample.azimuth =
        bodyAltitudeAzimuth(body == SkyBody::sun ? astro::Body::Sun : astro::Body::Moon, hour.time, latitude, longitude)
            .second;
    sample.verdict = rateForecastHour(hour);
    // A first value from the low clouds, which the sight-line pass overwrites where it has
    // profiles.
    sample.cloud = hour.cloudLow;
    samples.push_back(std::move(sample));
  }
  return samples;
}

QCoro::Task<std::vector<VisibilitySample>> assessVisibleHours(std::vector<VisibilitySample> samples, bool force,
                                                              double latitude, double longitude,
                                                              std::optional<std::string> model,
                                                              bool emptyWithoutProfiles) {
  if (samples.empty()) co_return samples;
  std::vector<HorizonEvent> events;
  events.reserve(samples.size());
  // One event per sample in the same order, because pointIndexes[i] is later read with the
  // sample's index.
  for (const VisibilitySample& s : samples) {
    events.push_back(HorizonEvent{s.body, RiseSet::rise, s.hour.localTime, s.azimuth, s.hour});
  }
  const SightLineProfiles found = co_await fetchSightLineProfiles(events, kVisibleHourDistancesKm, latitude,
                                                                  longitude, force, model, "visibility windows");
  if (!found.profiles) {
    if (emptyWithoutProfiles) samples.clear();
    co_return samples;
  }
  for (std::size_t i = 0; i < samples.size(); ++i) {
    VisibilitySample& s = samples[i];
    const auto hour = nearestProfileHour(*found.profiles, s.hour.localTime);
    // A sample with no matching profile hour is left as it came in.
    if (!hour) continue;
    CloudCrossSection section;
    section.distances = found.line.distancesMetres;
    section.columns = profileColumnsAlong(*found.profiles, *hour, found.line.pointIndexes[i]);
    section.siteElevation = found.profiles->elevation;
    section.mode = SectionMode::horizon;
    // Holds the ray at or above the horizontal, also for samples that did not come through
    // visibleHourSamples.
    section.rayStartAngle = std::max(s.altitude, 0.0);
    const SightLineAssessment rated =
        assessSightLine(s.hour, section.columns, section.distances, section.siteElevation, section.rayStartAngle);
    section.clearAngle = rated.clearAngle;
    // The terrain is stored in the section but does not enter the verdict, which is settled above.
    // Each lookup is awaited before the next sample's turn; samples belongs to the coroutine, so
    // the reference s holds across the wait.
    section.terrain = co_await terrainAlongSightLine(section.distances, latitude, longitude, s.azimuth);
    s.verdict = rated.verdict;
    s.cloud = rated.cover;
    s.section = std::move(section);
  }
  co_return samples;
}

QCoro::Task<std::vector<BodyVisibility>> buildVisibilityOutlook(PointForecast forecast, base::DateTime now,
                                                                double latitude, double longitude, bool force) {
  const base::DateTime horizonEnd = now + kOutlookLength;
  const AboveHorizonSpan sun = sunAboveHorizonToday(forecast, now, latitude, longitude);
  const AboveHorizonSpan moon = moonAboveHorizonSpan(forecast, now, horizonEnd, latitude, longitude);
  std::vector<VisibilitySample> samples =
      visibleHourSamples(forecast, SkyBody::sun, sun.start, sun.end, horizonEnd, latitude, longitude);
  // Both bodies share one list, so a single pass covers them.
  for (auto& s : visibleHourSamples(forecast, SkyBody::moon, moon.start, moon.end, horizonEnd, latitude, longitude)) {
    samples.push_back(std::move(s));
  }

  // The comparison passes start with the main one and run beside it.
  std::map<std::string, std::vector<VisibilitySample>> modelSamples;
  std::vector<std::pair<std::string, QCoro::Task<std::vector<VisibilitySample>>>> comparisons;
  if (!weatherModelChoice().value() && !samples.empty()) {
    for (const std::string& model : cloudComparisonModels()) {
      // Each task takes a copy of the samples, so this loop must come before the main pass moves
      // them away. A QCoro task starts running when it is created. The final true makes a model
      // without profiles return nothing, instead of the hourly ratings passing as its own.
      comparisons.emplace_back(model, assessVisibleHours(samples, force, latitude, longitude, model, true));
    }
  }
  samples = co_await assessVisibleHours(std::move(samples), force, latitude, longitude);
  for (auto& [model, pass] : comparisons) modelSamples[model] = co_await std::move(pass);

  std::vector<BodyVisibility> result;
  for (const auto& [body, span] : {std::pair{SkyBody::sun, sun}, std::pair{SkyBody::moon, moon}}) {
    std::map<std::string, std::vector<VisibilitySample>> ofModel;
    for (const auto& [model, list] : modelSamples) ofModel[model] = ofBody(list, body);
    // A body without samples still gets its entry, with empty lists, so the result holds two.
    result.push_back(summariseBodyVisibility(body, ofBody(samples, body), span.start, span.end, ofModel));
  }
  co_return result;
}

}  // namespace orvane::weather
