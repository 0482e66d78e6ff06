#include "root/app_main.h"

#include "common/l10n/message_override_store.h"
#include "common/settings/display_settings.h"
#include "common/settings/glass_chrome_settings.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/theme_bridge.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/platform_view.h"
#include "root/app_root.h"
#include "root/home_status/home_status_banners.h"
#include "root/front_page/ui/front_page_view.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/locales/root_localization.h"
#include "root/startup/bootstrap_hooks.h"
#include "root/startup/install_ports.h"
#include "root/startup/install_sync_notice.h"
#include "root/startup/install_translation.h"
#include "root/startup/planning_listeners.h"
#include "root/startup/register_routes.h"
#include "root/startup/uncaught_error_handling.h"
#include "user_data/account/account_service.h"

namespace orvane::root {

void appMain() {
  installPorts();
  installTranslationEditor();
  installUncaughtErrorHandler();
  installPlanningListeners();
  installBootstrapHooks();
  common::loadThemePalette();
  // Sheets and floating panels take their glass look from these once read.
  common::GlassChromeSettings::instance().load();
  common::loadDisplaySettings();
  // The theme follows the palette for the life of the process.
  common::followThemePalette().release();
  loadChosenLocale();
  // Runs on: the home screen does not wait for the stored session.
  platform::runDetached(user_data::accountService().restoreSession());
  auto* root = new AppRoot();
  installSyncNotice(root);
  provideRootLocalization(root);
  // The user's edited texts arrive with the store's next revision, which
  // provides the root's messages again.
  platform::runDetached(common::MessageOverrideStore::instance().ensureOverridesLoaded());
  registerRoutes(root->navigator().routeRegistry());
  // The application content opens once the user has accepted the privacy terms.
  root->showHome(new PrivacyGate([] { return new FrontPageView; }));
  platform::ui::attachRootView(root);
  // The home page's plan strip starts them too once it exists; only the
  // first start acts.
  startHomeStatusBanners();
}

}  // namespace orvane::root
