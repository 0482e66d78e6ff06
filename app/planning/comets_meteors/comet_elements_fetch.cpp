#include "planning/comets_meteors/comet_elements_fetch.h"

#include "base/duration.h"
#include "common/net/cached_fetch.h"
#include "planning/comets_meteors/comet_service_settings.h"

namespace orvane::planning {

QCoro::Task<CometElementsTable> fetchCometElementsTable(bool force) {
  const CometServiceSettings settings = cometServiceSettings();
  const std::string url = settings.smallBodyQueryUrl +
                          "?fields=full_name,pdes,prefix,name,tp,e,q,i,om,w,M1,K1&sb-kind=c&full-prec=true";
  const common::CachedTextResult fetched = co_await common::fetchCachedText(
      url, "comets", {.maxAge = force ? base::Duration() : base::Duration::hours(6), .timeout = settings.requestTimeout});
  if (!fetched.body) co_return CometElementsTable{};
  co_return parseCometElementsTable(*fetched.body, "small-body database");
}

}  // namespace orvane::planning
