#include "planning/comets_meteors/comet_elements_fetch.h"

#include <chrono>

#include "base/duration.h"
#include "common/net/cached_fetch.h"
#include "planning/comets_meteors/comet_service_settings.h"
#include "planning/comets_meteors/core/mpc_comet_elements.h"

namespace orvane::planning {
namespace {

common::CachedFetchOptions elementsFetchOptions(bool force, std::chrono::milliseconds timeout) {
  return {.maxAge = force ? base::Duration() : base::Duration::hours(6), .timeout = timeout};
}

}  // namespace

QCoro::Task<std::optional<CometElementsTable>> fetchMpcCometElements(bool force) {
  const std::string url = cometServiceSettings().mpcBaseUrl + "/iau/Ephemerides/Comets/Soft00Cmt.txt";
  const common::CachedTextResult fetched =
      co_await common::fetchCachedText(url, "comets", elementsFetchOptions(force, std::chrono::milliseconds(8000)));
  if (!fetched.body) co_return std::nullopt;
  co_return parseMpcCometElements(*fetched.body);
}

QCoro::Task<std::optional<CometElementsTable>> fetchJplCometElements(bool force) {
  const std::string url = cometServiceSettings().smallBodyBaseUrl +
                          "/sbdb_query.api?fields=full_name,pdes,prefix,name,tp,e,q,i,om,w,M1,K1"
                          "&sb-kind=c&sb-xfrag=1&full-prec=true";
  const common::CachedTextResult fetched =
      co_await common::fetchCachedText(url, "comets", elementsFetchOptions(force, std::chrono::milliseconds(12000)));
  if (!fetched.body) co_return std::nullopt;
  co_return parseJplCometElements(*fetched.body, "small-body database");
}

}  // namespace orvane::planning
