#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/backend/backend_json.h"
#include "common/backend/backend_rest_client.h"
#include "common/backend/signed_in_user.h"
#include "common/state/core/port_registry.h"

namespace orvane::common::inline backend {

// The account and the user-data service as the backend requests need them.
// Without them nobody is signed in and fetchModelRecord answers none.
struct BackendUserDataPort {
  // Who is signed in; none when nobody is.
  std::function<std::optional<SignedInUser>()> signedInUser{};
  // The metadata of models by id, for fetchModelRecord: a map from model id
  // to its metadata map.
  std::function<QCoro::Task<BackendJson>(BackendRestClient client, std::vector<std::string> modelIds)>
      readModelMetadata{};
};
inline Port<BackendUserDataPort> backendUserDataPort{"common/backend/BackendUserDataPort", PortNeed::optional};

}  // namespace orvane::common::backend
