#include "user_data/ui/routes.h"

#include <memory>

#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "user_data/account/account_service.h"
#include "user_data/account/ui/account_setup_page.h"
#include "user_data/account/ui/identity_sign_in_page.h"
#include "user_data/account_page/ui/account_page.h"
#include "user_data/account_page/ui/password_reset_sheet.h"
#include "user_data/account_sheet/account_sheet_backend.h"
#include "user_data/account_sheet/ui/account_sheet_page.h"

namespace orvane::user_data {

void registerUserDataRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kAccountSheetRouteName, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new AccountSheetPage(applicationAccountSheetBackend()));
  });
  registry.add(kIdentitySignInRouteName, [](const nlohmann::json& arguments) {
    const auto named = arguments.is_object() ? arguments.find("provider") : arguments.end();
    const auto provider = named != arguments.end() && named->is_string()
                              ? providerFromMemberName(named->get<std::string>())
                              : std::nullopt;
    auto openPasswordSignIn = [](QWidget* context) {
      if (auto* navigator = platform::ui::Navigator::of(context)) {
        platform::runDetached(navigator->pushNamed(kAccountSheetRouteName));
      }
    };
    return std::make_unique<platform::ui::PageRoute>(new IdentitySignInPage(
        provider.value_or(FederatedProvider::apple), accountService(), std::move(openPasswordSignIn)));
  });
  registry.add(kAccountSetupRouteName, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new AccountSetupPage(accountService()));
  });
  registry.add(kAccountPageRouteName, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new AccountPage(applicationAccountSheetBackend()));
  });
  registry.add(kPasswordResetSheetRouteName,
               [](const nlohmann::json&) { return buildPasswordResetSheetRoute(applicationAccountSheetBackend()); });
}

}  // namespace orvane::user_data
