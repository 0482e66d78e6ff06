#include "planning/comets_meteors/comet_list_fetch.h"

#include <chrono>
#include <exception>

#include "base/duration.h"
#include "common/net/cached_fetch.h"
#include "planning/comets_meteors/comet_elements_fetch.h"
#include "planning/comets_meteors/comet_service_settings.h"
#include "planning/comets_meteors/core/comet_list.h"
#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::planning {

namespace {

// The elements table, or none when its source fails: a missing table only
// leaves the comets without elements.
QCoro::Task<std::optional<CometElementsTable>> elementsOrNone(bool force) {
  try {
    CometElementsTable table = co_await fetchCometElementsTable(force);
    if (table.empty()) co_return std::nullopt;
    co_return table;
  } catch (const CometDataError& error) {
    platform::logLine(std::string("comet list: ") + error.what());
  }
  co_return std::nullopt;
}

}  // namespace

QCoro::Task<CometListFetch> fetchCometList(double magnitudeLimit, bool force) {
  const CometServiceSettings settings = cometServiceSettings();
  QCoro::Task<std::optional<CometElementsTable>> elements = elementsOrNone(force);
  const std::string url = settings.cobsBaseUrl + "/api/comet_list.api";
  const common::CachedTextResult fetched = co_await common::fetchCachedText(
      url, "comets", {.maxAge = force ? base::Duration() : base::Duration::hours(6),
                      .timeout = std::chrono::milliseconds(20000)});
  if (!fetched.body) {
    if (fetched.error) std::rethrow_exception(fetched.error);
    const int status = fetched.statusCode.value_or(0);
    throw platform::HttpError(status == 404 ? platform::HttpErrorKind::notFound : platform::HttpErrorKind::server, url,
                              status, "comet list");
  }
  // The elements get two seconds from now on.
  std::optional<CometElementsTable> table;
  try {
    table = co_await platform::withTimeout(std::move(elements), std::chrono::milliseconds(2000));
  } catch (const platform::TimeoutError&) {
    platform::logLine("comet list: no elements table within 2 s");
  }
  std::optional<std::vector<CometEntry>> comets = parseCometList(
      *fetched.body, "COBS comet list", magnitudeLimit, base::DateTime::now(), table ? &*table : nullptr);
  if (!comets) throw platform::HttpError(platform::HttpErrorKind::server, url, 200, "comet list without objects");
  co_return CometListFetch{fetched.fetchedAt, std::move(*comets), fetched.fromCache};
}

}  // namespace orvane::planning
