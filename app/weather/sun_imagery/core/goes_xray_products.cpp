/*
 * Reads GOES X-ray answers, already parsed as JSON, into flux samples and flares within a closed
 * time range. Both readers skip elements they cannot use, so one bad record does not cost the
 * rest, and both send times through readServiceTime, which uses jsonValueText and gives UTC.
 * Samples are sorted by time, while flares keep the list's order.
 */
#include "weather/sun_imagery/core/goes_xray_products.h"

#include <algorithm>

namespace orvane::weather {

std::string jsonValueText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  // A null reads like an absent value: the service writes null for "none".
  if (value.is_null()) return {};
  // The replace handler matters because the default one throws on text that is not valid UTF-8.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<base::DateTime> readServiceTime(const nlohmann::json& value) {
  const std::optional<base::DateTime> time = base::DateTime::tryParse(jsonValueText(value));
  if (!time) return std::nullopt;
  return time->toUtc();
}

std::vector<XrayFluxSample> readXrayFluxSamples(const nlohmann::json& answer, const base::DateTime& start,
                                                const base::DateTime& end) {
  std::vector<XrayFluxSample> samples;
  if (!answer.is_array()) return samples;
  for (const nlohmann::json& element : answer) {
    if (!element.is_object()) continue;
    const auto energy = element.find("energy");
    // An "energy" that is not a string compares unequal as well, so it is skipped without a type
    // check.
    if (energy == element.end() || *energy != "0.1-0.8nm") continue;
    const auto timeTag = element.find("time_tag");
    const auto flux = element.find("flux");
    if (timeTag == element.end() || flux == element.end() || !flux->is_number()) continue;
    const std::optional<base::DateTime> time = readServiceTime(*timeTag);
    if (!time || *time < start || *time > end) continue;
    samples.push_back({*time, flux->get<double>()});
  }
  // Stable, so samples with the same time keep the order of the answer.
  std::stable_sort(samples.begin(), samples.end(),
                   [](const XrayFluxSample& a, const XrayFluxSample& b) { return a.time < b.time; });
  return samples;
}

std::vector<SolarFlare> readGoesFlares(const nlohmann::json& answer, const base::DateTime& start,
                                       const base::DateTime& end) {
  std::vector<SolarFlare> flares;
  if (!answer.is_array()) return flares;
  const auto timeOf = [](const nlohmann::json& element, const char* key) -> std::optional<base::DateTime> {
    const auto found = element.find(key);
    if (found == element.end()) return std::nullopt;
    return readServiceTime(*found);
  };
  for (const nlohmann::json& element : answer) {
    if (!element.is_object()) continue;
    const auto maxClass = element.find("max_class");
    const std::string flareClass = maxClass == element.end() ? std::string() : jsonValueText(*maxClass);
    const std::optional<base::DateTime> peak = timeOf(element, "max_time");
    // The peak alone decides: a flare that began before `start` but peaked after it is kept. A
    // null "max_class" reads as empty text and is dropped here.
    if (!peak || flareClass.empty() || *peak < start || *peak > end) continue;
    // Begin and end may stay empty, as for a flare whose end is not given.
    flares.push_back({.peakTime = *peak,
                      .flareClass = flareClass,
                      .peakFlux = flareClassPeakFlux(flareClass),
                      .beginTime = timeOf(element, "begin_time"),
                      .endTime = timeOf(element, "end_time")});
  }
  return flares;
}

}  // namespace orvane::weather
