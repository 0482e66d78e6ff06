#include "root/app_main.h"

#include <string>

#include "astronomy/time_zones/time_zone_name_lookup.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/theme_bridge.h"
#include "platform/ui/platform_view.h"
#include "root/app_root.h"
#include "common/l10n/region_for_time_zone.h"

namespace orvane::root {

namespace {

// Lower subsystems reach the services of higher ones through slots; start-up
// fills them before any view exists.
void fillStartupSlots() {
  common::setTimeZoneNameLookup(
      [](double latitude, double longitude) { return std::string(astro::timeZoneNameAt(latitude, longitude)); });
}

}  // namespace

void appMain() {
  fillStartupSlots();
  common::loadThemePalette();
  // The theme follows the palette for the life of the process.
  common::followThemePalette().release();
  platform::ui::attachRootView(new AppRoot());
}

}  // namespace orvane::root
