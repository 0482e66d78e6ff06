/*
 * Fetches the newest station element record that meets a condition, and builds on that to find the
 * one current at a given time. The reply passes a status check, then a JSON check, then the row
 * reader, and a failure at any of these gives no row.
 */
#include "home/sky_records/station_element_records.h"

#include "base/json_parse.h"
#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "weather/night_sky/sky_record_requests.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"

namespace orvane::home {

QCoro::Task<std::optional<StationElementRow>> fetchStationElementRow(common::BackendJson where) {
  // Without a backend there are no records to ask for.
  if (common::backendBaseUrl().empty()) co_return std::nullopt;
  // Descending creation order with a limit of one makes the reply's first row the newest match,
  // which is the row the reader takes.
  const std::string url = common::backendClassQueryUrl("TLE", {{"where", where.dump()},
                                                       {"order", "-createdAt"},
                                                       {"limit", "1"},
                                                       {"keys", "active,issOem,cssOem,createdAt"}});
  const platform::HttpResponse response = co_await platform::HttpClient{}.get(url, common::backendAuthHeaders());
  if (response.status != 200) co_return std::nullopt;
  const nlohmann::json reply = base::parseJsonOrDiscarded(response.body);
  if (reply.is_discarded()) {
    platform::logLine("[tle] station element reply is not JSON");
    co_return std::nullopt;
  }
  co_return readStationElementRow(reply);
}

QCoro::Task<std::optional<StationElementRow>> fetchStationElementRowAt(base::DateTime time) {
  // The condition already excludes later rows, so the reach check below can only reject a row for
  // being too old: one created 10 days before the time gives none.
  std::optional<StationElementRow> row = co_await fetchStationElementRow(weather::backendDateCondition("createdAt", "$lte", time));
  if (!row || !stationElementRowReaches(*row, time)) co_return std::nullopt;
  co_return row;
}

}  // namespace orvane::home
