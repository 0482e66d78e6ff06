/*
 * Builds the address of a model's run metadata and turns the JSON answer into run times.
 * parseModelRunMeta separates two failures: text that is not JSON throws ModelRunMetaError, while
 * JSON without the needed numbers gives none. Its result feeds nextModelRunAt and
 * modelRunHourText.
 */
#include "weather/forecast/core/model_run_meta.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "base/json_parse.h"

namespace orvane::weather {
namespace {

// Seconds beyond about ±31,000 years are no run time; they would also
// overflow the microsecond clock.
constexpr double kMaxSeconds = 1e12;

std::optional<std::int64_t> wholeSeconds(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return std::nullopt;
  const double value = it->get<double>();
  // The range is checked before the cast, since converting a double that doesn't fit the integer
  // is undefined. The cast then drops any fraction toward zero.
  if (!std::isfinite(value) || std::fabs(value) > kMaxSeconds) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

}  // namespace

std::string modelRunMetaUrl(const ModelMetadataSource& source, const ForecastRequestContext& context) {
  const bool keyed = hasWeatherApiKey(context);
  std::string host;
  switch (source.host) {
    case OmMetaHost::forecast:
      host = forecastHost(context);
      break;
    case OmMetaHost::ensemble:
      host = context.hosts.ensemble;
      break;
    case OmMetaHost::marine:
      // Here the key selects the host directly; the ensemble host is the same with or without one.
      host = keyed ? context.hosts.marineCustomer : context.hosts.marine;
      break;
  }
  return host + "/data/" + source.metadataId + "/static/meta.json" + weatherApiKeyOnlyParam(context);
}

std::optional<ModelRunInfo> parseModelRunMeta(std::string_view body) {
  nlohmann::json document;
  try {
    document = base::parseJson(body);
  } catch (const nlohmann::json::exception& error) {
    throw ModelRunMetaError(std::string("model-run metadata: not JSON: ") + error.what());
  }
  if (!document.is_object()) return std::nullopt;
  const auto initialised = wholeSeconds(document, "last_run_initialisation_time");
  const auto available = wholeSeconds(document, "last_run_availability_time");
  const auto interval = wholeSeconds(document, "update_interval_seconds");
  // All three values are required; a partial document gives none.
  if (!initialised || !available || !interval) return std::nullopt;
  // At the 1e12 second limit this is 1e15 milliseconds, or 1e18 microseconds, still within 64
  // bits.
  return ModelRunInfo{base::DateTime::fromMillisecondsSinceEpoch(*initialised * 1000, true),
                      base::DateTime::fromMillisecondsSinceEpoch(*available * 1000, true),
                      base::Duration::seconds(*interval)};
}

base::DateTime nextModelRunAt(const ModelRunInfo& info) { return info.initialisedAt.add(info.updateInterval); }

std::string modelRunHourText(const ModelRunInfo& info) {
  char text[8];
  // The hour is taken in UTC and padded, so 6 becomes "06Z".
  std::snprintf(text, sizeof text, "%02dZ", static_cast<int>(info.initialisedAt.toUtc().hour()));
  return text;
}

}  // namespace orvane::weather
