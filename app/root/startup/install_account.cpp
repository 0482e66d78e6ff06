#include "root/startup/install_account.h"

#include "common/backend/ports.h"
#include "user_data/account/account_service.h"

namespace orvane::root {

void installAccountPorts() {
  user_data::accountService().setSettings({.sessionScope = "orvane_pro_app", .installationIdPrefix = "orvaneearth"});
  common::backendUserDataPort.fill({.signedInUser = []() -> std::optional<common::SignedInUser> {
    const auto& user = user_data::accountService().currentUser();
    if (!user) return std::nullopt;
    return common::SignedInUser{.objectId = user->objectId, .sessionToken = user->sessionToken, .level = user->level};
  }});
}

}  // namespace orvane::root
