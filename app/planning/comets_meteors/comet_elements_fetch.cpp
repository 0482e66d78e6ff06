#include "planning/comets_meteors/comet_elements_fetch.h"

#include <chrono>
#include <exception>
#include <optional>
#include <string>

#include "base/duration.h"
#include "common/net/cached_fetch.h"
#include "planning/comets_meteors/comet_service_settings.h"
#include "planning/comets_meteors/core/mpc_comet_elements.h"

namespace orvane::planning {
namespace {

common::CachedFetchOptions elementsFetchOptions(bool force, std::chrono::milliseconds timeout) {
  return {.maxAge = force ? base::Duration() : base::Duration::hours(6), .timeout = timeout};
}

// The table `reader` makes of the answer at `url` (none or a throw for an
// answer it cannot read). An answer it cannot read is not kept: the last
// table stands in for it. None without a table; what the reader threw on the
// last body it refused is thrown when no table stood in.
template <typename Reader>
QCoro::Task<std::optional<CometElementsTable>> fetchElementsTable(std::string url, std::chrono::milliseconds timeout,
                                                                  bool force, Reader reader) {
  common::CachedReadResult<CometElementsTable> read = co_await common::fetchCachedRead(
      std::move(url), "comets", elementsFetchOptions(force, timeout), std::move(reader));
  if (!read.value && read.readFailure) std::rethrow_exception(read.readFailure);
  co_return std::move(read.value);
}

}  // namespace

QCoro::Task<std::optional<CometElementsTable>> fetchMpcCometElements(bool force) {
  const std::string url = cometServiceSettings().mpcBaseUrl + "/iau/Ephemerides/Comets/Soft00Cmt.txt";
  // The file's reader skips what it cannot read: a file without one comet is
  // no elements file (an error page, an empty body).
  co_return co_await fetchElementsTable(url, std::chrono::milliseconds(8000), force,
                                        [](const std::string& body) -> std::optional<CometElementsTable> {
                                          CometElementsTable table = parseMpcCometElements(body);
                                          if (table.empty()) return std::nullopt;
                                          return table;
                                        });
}

QCoro::Task<std::optional<CometElementsTable>> fetchJplCometElements(bool force) {
  const std::string url = cometServiceSettings().smallBodyBaseUrl +
                          "/sbdb_query.api?fields=full_name,pdes,prefix,name,tp,e,q,i,om,w,M1,K1"
                          "&sb-kind=c&sb-xfrag=1&full-prec=true";
  // An answer without the needed columns is a table, if an empty one; a body
  // that is no JSON is none.
  co_return co_await fetchElementsTable(url, std::chrono::milliseconds(12000), force,
                                        [](const std::string& body) -> std::optional<CometElementsTable> {
                                          return parseJplCometElements(body, "small-body database");
                                        });
}

}  // namespace orvane::planning
