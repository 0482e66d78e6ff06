/*
 * Ties each route name of the area to a builder that takes JSON arguments, so a page is made only
 * when its builder runs. The password reset sheet brings its own route; the other pages are
 * wrapped in a PageRoute here. The account service and the account sheet backend are likewise
 * fetched inside the builders, not at registration. Arguments of the wrong shape fall back to
 * defaults.
 */
#include "user_data/ui/routes.h"

#include <memory>

#include "common/widgets/dialogs/app_navigation.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "user_data/account/account_service.h"
#include "user_data/account/ui/account_setup_page.h"
#include "user_data/account/ui/identity_sign_in_page.h"
#include "user_data/account/ui/account_form_pages.h"
#include "user_data/account/ui/desktop_qr_login_dialog.h"
#include "user_data/account/ui/registration_form.h"
#include "user_data/account/ui/sign_in_form.h"
#include "user_data/account_page/ui/account_page.h"
#include "user_data/account_page/ui/password_reset_sheet.h"
#include "user_data/account_sheet/account_sheet_backend.h"

namespace orvane::user_data {
namespace {

// Whether a page asks for the bare form to show inside its own column.
bool isEmbedded(const nlohmann::json& arguments) {
  if (!arguments.is_object()) return false;
  const auto embedded = arguments.find("embedded");
  // The type is tested before get<bool>(), which would throw on another type. {"embedded": true}
  // gives true, while {"embedded": "true"}, {"embedded": 1} and a missing member give false.
  return embedded != arguments.end() && embedded->is_boolean() && embedded->get<bool>();
}

}  // namespace

void registerUserDataRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kIdentitySignInRouteName, [](const nlohmann::json& arguments) {
    // Both branches give an iterator of the same value, so the test against end() below also holds
    // for arguments that are no object, such as null.
    const auto named = arguments.is_object() ? arguments.find("provider") : arguments.end();
    const auto provider = named != arguments.end() && named->is_string()
                              ? providerFromMemberName(named->get<std::string>())
                              : std::nullopt;
    // The account page this page is reached from shows the identities: the
    // one opened from here goes without them, so that it does not nest.
    auto openPasswordSignIn = [](QWidget* context) {
      // Runs when the page calls it, so the navigator is looked up from the widget passed then;
      // without one nothing opens. Nothing here can await the push, so it runs detached.
      if (auto* navigator = common::appNavigatorOf(context, true)) {
        platform::runDetached(navigator->push(buildAccountPageRoute(applicationAccountSheetBackend())));
      }
    };
    // A missing, non-string or unrecognised provider ends up as apple.
    return std::make_unique<platform::ui::PageRoute>(new IdentitySignInPage(
        provider.value_or(FederatedProvider::apple), accountService(), std::move(openPasswordSignIn)));
  });
  registry.add(kAccountSetupRouteName, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new AccountSetupPage(accountService()));
  });
  registry.add(kSignInRouteName, [](const nlohmann::json& arguments) {
    return std::make_unique<platform::ui::PageRoute>(buildSignInPage(isEmbedded(arguments)));
  });
  registry.add(kRegisterRouteName, [](const nlohmann::json& arguments) {
    return std::make_unique<platform::ui::PageRoute>(buildRegistrationPage(isEmbedded(arguments)));
  });
  registry.add(kQrLoginRouteName,
               [](const nlohmann::json&) { return std::make_unique<platform::ui::PageRoute>(buildQrLoginPage()); });
  registry.add(kAccountPageRouteName, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new AccountPage(applicationAccountSheetBackend()));
  });
  registry.add(kPasswordResetSheetRouteName,
               [](const nlohmann::json&) { return buildPasswordResetSheetRoute(applicationAccountSheetBackend()); });
}

}  // namespace orvane::user_data
