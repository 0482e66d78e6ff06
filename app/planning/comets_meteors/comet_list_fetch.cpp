#include "planning/comets_meteors/comet_list_fetch.h"

#include <chrono>
#include <exception>
#include <vector>

#include "base/duration.h"
#include "common/net/cached_fetch.h"
#include "planning/comets_meteors/comet_elements_fetch.h"
#include "planning/comets_meteors/comet_service_settings.h"
#include "planning/comets_meteors/first_non_null_within.h"
#include "planning/comets_meteors/core/comet_list.h"
#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::planning {

namespace {

// A side source of elements that yields none instead of failing: a missing
// table only leaves the comets without elements.
QCoro::Task<std::optional<CometElementsTable>> elementsOrNone(
    QCoro::Task<std::optional<CometElementsTable>> source, const char* name) {
  try {
    co_return co_await source;
  } catch (const std::exception& error) {
    platform::logLine(std::string("comet list: ") + name + ": " + error.what());
  }
  co_return std::nullopt;
}

}  // namespace

QCoro::Task<CometListFetch> fetchCometList(double magnitudeLimit, bool force) {
  const CometServiceSettings settings = cometServiceSettings();
  // Both side sources start with the list; whichever answers first serves.
  std::vector<QCoro::Task<std::optional<CometElementsTable>>> sources;
  sources.push_back(elementsOrNone(fetchMpcCometElements(force), "elements file"));
  sources.push_back(elementsOrNone(fetchJplCometElements(force), "small-body database"));
  const std::string url = settings.cobsBaseUrl + "/api/comet_list.api";
  // A list that does not read is never kept: the last good one stands in. The
  // check reads without elements, which come later.
  auto readsAsList = [magnitudeLimit](const std::string& body) {
    return parseCometList(body, "COBS comet list", magnitudeLimit, base::DateTime::now(), nullptr);
  };
  // A local, not a braced temporary: GCC 12 destroys aggregate temporaries of
  // a co_await expression twice.
  common::CachedFetchOptions options{.maxAge = force ? base::Duration() : base::Duration::hours(6),
                                     .timeout = std::chrono::milliseconds(20000)};
  common::CachedReadResult<std::vector<CometEntry>> read =
      co_await common::fetchCachedRead(url, "comets", std::move(options), std::move(readsAsList));
  const common::CachedTextResult& fetched = read.fetched;
  if (!read.value) {
    if (read.readFailure) std::rethrow_exception(read.readFailure);
    if (fetched.body || fetched.badReply) {
      throw platform::HttpError(platform::HttpErrorKind::server, url, 200, "comet list without objects");
    }
    if (fetched.error) std::rethrow_exception(fetched.error);
    const int status = fetched.statusCode.value_or(0);
    throw platform::HttpError(status == 404 ? platform::HttpErrorKind::notFound : platform::HttpErrorKind::server, url,
                              status, "comet list");
  }
  // The elements get two seconds from now on.
  const std::optional<CometElementsTable> table = co_await firstNonNullWithin(std::move(sources));
  std::vector<CometEntry> comets = std::move(*read.value);
  if (!table) {
    platform::logLine("comet list: no elements table within 2 s");
  } else if (auto withElements =
                 parseCometList(*fetched.body, "COBS comet list", magnitudeLimit, base::DateTime::now(), &*table)) {
    comets = std::move(*withElements);
  }
  co_return CometListFetch{fetched.fetchedAt, std::move(comets), fetched.fromCache};
}

}  // namespace orvane::planning
