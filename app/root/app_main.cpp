#include "root/app_main.h"

#include "common/settings/glass_chrome_settings.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/theme_bridge.h"
#include "platform/ui/navigator.h"
#include "platform/ui/platform_view.h"
#include "root/app_root.h"
#include "root/startup/install_ports.h"
#include "root/startup/register_routes.h"
#include "root/startup/uncaught_error_handling.h"

namespace orvane::root {

void appMain() {
  installPorts();
  installUncaughtErrorHandler();
  common::loadThemePalette();
  // Sheets and floating panels take their glass look from these once read.
  common::GlassChromeSettings::instance().load();
  // The theme follows the palette for the life of the process.
  common::followThemePalette().release();
  auto* root = new AppRoot();
  registerRoutes(root->navigator().routeRegistry());
  platform::ui::attachRootView(root);
}

}  // namespace orvane::root
