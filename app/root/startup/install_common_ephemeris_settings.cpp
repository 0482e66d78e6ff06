/*
 * Opens the ephemeris settings by pushing their named route on the navigator found from the asking
 * view.
 */
#include "root/startup/install_common_ephemeris_settings.h"

#include "common/settings/ports.h"
#include "common/settings/ui/routes.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"

namespace orvane::root {

void installEphemerisSettingsPorts() {
  common::ephemerisSettingsOpenerPort.fill({.openEphemerisSettings = [](QWidget* context) {
    platform::ui::Navigator* navigator = common::appNavigatorOf(context);
    if (!navigator) {
      // Without a navigator there is nothing to push the route on, so the request ends here with a
      // log line.
      platform::logLine("[ephemeris settings] no navigator above the view that asked to open them");
      return;
    }
    platform::runDetached(navigator->pushNamed(common::kEphemerisSettingsRoute));
  }});
}

}  // namespace orvane::root
