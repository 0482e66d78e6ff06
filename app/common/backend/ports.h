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

// The account as the backend requests need it. Without it nobody is signed in.
struct BackendUserDataPort {
  // Who is signed in; none when nobody is.
  std::function<std::optional<SignedInUser>()> signedInUser{};
};
inline Port<BackendUserDataPort> backendUserDataPort{"common/backend/BackendUserDataPort", PortNeed::optional};

}  // namespace orvane::common::backend
