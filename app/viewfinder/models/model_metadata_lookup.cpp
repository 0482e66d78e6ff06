/*
 * Looks up model metadata by id or by MD5 and returns it as one map. Ids are cleaned, cut into
 * batches and read one batch after another; readBatch tries the cloud function and turns to the
 * class query only when the backend lacks it. That choice is made anew for each batch, as no
 * result of the probe is kept.
 */
#include "viewfinder/models/model_metadata_lookup.h"

#include <algorithm>
#include <set>
#include <utility>

#include "viewfinder/models/model_gateway.h"

namespace orvane::viewfinder {
namespace {

common::BackendJson idList(const std::vector<std::string>& ids) {
  common::BackendJson list = common::BackendJson::array();
  for (const auto& id : ids) list.push_back(id);
  return list;
}

// One batch: the function first; on a backend without it, the class query.
QCoro::Task<common::BackendJson> readBatch(common::BackendRestClient client, std::vector<std::string> batch) {
  common::BackendJson body = common::BackendJson::object();
  body["modelIds"] = idList(batch);
  // A copy, because the fallback still needs `batch` after `asked` has been moved away.
  std::set<std::string> asked(batch.begin(), batch.end());
  try {
    QCoro::Task<common::BackendJson> call =
        callModelGateway(client, std::string(kModelMetadataFunction), std::move(body), std::move(asked));
    common::BackendJson answer = co_await std::move(call);
    co_return answer;
  } catch (const ModelGatewayError& error) {
    // Other gateway errors go on to the caller, and an HttpError is not caught here at all.
    if (error.kind() != ModelGatewayErrorKind::missingFunction) throw;
  }
  // Reached only on a backend without the function (co_await is not allowed
  // inside the handler).
  common::BackendJson where = common::BackendJson::object();
  where["objectId"]["$in"] = idList(batch);
  // The ids are distinct after cleaning, so one row for each is enough.
  const int limit = static_cast<int>(batch.size());
  QCoro::Task<common::BackendJson> query =
      queryModelClass(client, std::move(where), std::string(kModelMetadataKeys), limit);
  common::BackendJson answer = co_await std::move(query);
  co_return answer;
}

}  // namespace

// 95 distinct ids make batches of 40, 40 and 15. An empty list sends no request and gives an empty
// object. A failing batch also discards the answers gathered before it.
QCoro::Task<common::BackendJson> readModelMetadata(common::BackendRestClient client, std::vector<std::string> ids) {
  const std::vector<std::string> cleaned = cleanModelIds(ids);
  common::BackendJson result = common::BackendJson::object();
  for (std::size_t start = 0; start < cleaned.size(); start += kModelMetadataBatch) {
    const std::size_t end = std::min(cleaned.size(), start + kModelMetadataBatch);
    std::vector<std::string> batch(cleaned.begin() + static_cast<std::ptrdiff_t>(start),
                                   cleaned.begin() + static_cast<std::ptrdiff_t>(end));
    QCoro::Task<common::BackendJson> reading = readBatch(client, std::move(batch));
    const common::BackendJson answer = co_await std::move(reading);
    for (auto entry = answer.begin(); entry != answer.end(); ++entry) result[entry.key()] = entry.value();
  }
  co_return result;
}

// Several models can share one MD5, so the result is a map here too.
QCoro::Task<common::BackendJson> fetchLegacyModelMetadataByMd5(common::BackendRestClient client, std::string md5) {
  common::BackendJson where = common::BackendJson::object();
  where["md5"] = std::move(md5);
  co_return co_await queryModelClass(std::move(client), std::move(where), std::string(kModelMetadataKeys), 100);
}

}  // namespace orvane::viewfinder
