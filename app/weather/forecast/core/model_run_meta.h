#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/duration.h"
#include "weather/forecast/core/forecast_request_urls.h"
#include "weather/forecast/core/model_metadata_sources.h"

namespace orvane::weather {

// The times of a forecast model's latest run, from the service's metadata
// document.
struct ModelRunInfo {
  base::DateTime initialisedAt{};  // UTC, the run's reference time
  base::DateTime availableAt{};    // UTC, when the run could first be read
  base::Duration updateInterval{};
  friend bool operator==(const ModelRunInfo&, const ModelRunInfo&) = default;
};

// A metadata body that is not JSON at all.
class ModelRunMetaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The metadata document's URL: the host of the source's kind (the customer
// forecast or marine host while a customer key is set), "/data/", the
// metadata id, "/static/meta.json", and "?apikey=" with the key whenever one
// is set.
std::string modelRunMetaUrl(const ModelMetadataSource& source, const ForecastRequestContext& context);

// The run times of a metadata body: an object whose
// "last_run_initialisation_time", "last_run_availability_time" (Unix seconds)
// and "update_interval_seconds" are all numbers; none otherwise, or when a
// number lies beyond any plausible time. Throws ModelRunMetaError when the
// body is not JSON.
std::optional<ModelRunInfo> parseModelRunMeta(std::string_view body);

// When the next run is due: the initialisation plus the update interval.
base::DateTime nextModelRunAt(const ModelRunInfo& info);

// The run's reference: the UTC hour of its initialisation, two digits and
// "Z" ("06Z").
std::string modelRunHourText(const ModelRunInfo& info);

}  // namespace orvane::weather
