#include "root/startup/install_account.h"

#include "common/backend/ports.h"
#include "home/banners/home_banner_center.h"
#include "home/banners/session_expired_banner.h"
#include "user_data/account/account_service.h"

namespace orvane::root {

void installAccountPorts() {
  user_data::accountService().setSettings({.sessionScope = "orvane_pro_app", .installationIdPrefix = "orvaneearth"});
  common::backendUserDataPort.fill({.signedInUser = []() -> std::optional<common::SignedInUser> {
    const auto& user = user_data::accountService().currentUser();
    if (!user) return std::nullopt;
    return common::SignedInUser{.objectId = user->objectId, .sessionToken = user->sessionToken, .level = user->level};
  }});
  // For the run: a session the backend ends asks on the home page to sign in again.
  static home::SessionExpiredBannerWatcher sessionExpiredBanner(user_data::accountService(),
                                                                home::HomeBannerCenter::instance());
}

}  // namespace orvane::root
