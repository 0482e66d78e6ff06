/*
 * Connects the settings page to navigation in two halves: a named route that builds the page, and
 * an opener placed in a port so that callers need not know the page class. The opener pushes by
 * name, so the route must be registered before it is first used.
 */
#include "common/settings/ui/routes.h"

#include <memory>

#include "common/settings/ports.h"
#include "common/settings/ui/ephemeris_settings_page.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::common::inline settings {

void registerEphemerisSettingsRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kEphemerisSettingsRoute, [](const nlohmann::json&) {
    // Each push makes a new page, whose constructor loads the settings again.
    return std::make_unique<platform::ui::PageRoute>(new EphemerisSettingsPage,
                                                     platform::ui::RouteSettings{.name = kEphemerisSettingsRoute});
  });
}

void registerEphemerisSettingsOpener() {
  ephemerisSettingsOpenerPort.fill({.openEphemerisSettings = [](QWidget* context) {
    platform::ui::Navigator* navigator = appNavigatorOf(context);
    if (!navigator) {
      platform::logLine("[ephemeris settings] no navigator above the view that asked to open them");
      return;
    }
    // The opener does not wait for the push to finish.
    platform::runDetached(navigator->pushNamed(kEphemerisSettingsRoute));
  }});
}

}  // namespace orvane::common::settings
