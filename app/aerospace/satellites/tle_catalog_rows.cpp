#include "aerospace/satellites/tle_catalog_rows.h"

#include "aerospace/satellites/core/catalogue_groups.h"
#include "base/json_parse.h"
#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "platform/core/log.h"

namespace orvane::aerospace {

namespace {

// A row more than this far from the asked instant is too old to stand for it.
constexpr base::Duration kMaxRowAge = base::Duration::days(7);

std::string isoUtc(const base::DateTime& instant) {
  std::string text = instant.toUtc().toIso8601String();
  // The backend's dates carry milliseconds; the microseconds beyond are dropped.
  if (const auto dot = text.find('.'); dot != std::string::npos && text.size() > dot + 4) {
    text = text.substr(0, dot + 4) + "Z";
  }
  return text;
}

}  // namespace

QCoro::Task<std::optional<StationDataCache>> latestTleCatalogRowBefore(base::DateTime instant) {
  // Without a deployment's backend there is no row to ask for.
  if (common::backendBaseUrl().empty()) co_return std::nullopt;
  const nlohmann::json where = {{"createdAt", {{"$lte", {{"__type", "Date"}, {"iso", isoUtc(instant)}}}}}};
  const std::string url = common::backendClassUrl(kTleCatalogClass) + "?where=" +
                          percentEncodeComponent(where.dump()) + "&order=-createdAt&limit=1&keys=" +
                          percentEncodeComponent("active,issOem,cssOem,createdAt");
  const platform::HttpResponse response = co_await common::BackendRestClient().sendBackendRequest("GET", url);
  if (response.status != 200) {
    platform::logLine("TLE archive: query answered " + std::to_string(response.status));
    co_return std::nullopt;
  }
  const nlohmann::json reply = base::parseJsonOrDiscarded(response.body);
  const auto results = reply.is_object() ? reply.find("results") : reply.end();
  if (!reply.is_object() || results == reply.end() || !results->is_array() || results->empty()) co_return std::nullopt;
  std::optional<StationDataCache> row = stationDataCacheFromJson(results->front());
  if (!row) {
    platform::logLine("TLE archive: the newest row lacks its id, catalogue file or time");
    co_return std::nullopt;
  }
  if (ageAt(*row, instant) > kMaxRowAge) co_return std::nullopt;
  co_return row;
}

}  // namespace orvane::aerospace
