#include "root/startup/install_sky_search.h"

#include <utility>

#include "home/sky_search/ports.h"
#include "home/sky_search/sky_search_service.h"
#include "home/sky_search/ui/sky_search_results_pane.h"
#include "home/sky_search/ui/sky_search_year_dialog.h"
#include "planning/ephemeris/ports.h"

namespace orvane::root {

void installSkySearchPorts() {
  home::SkySearchPort port = home::skySearchPort.filled() ? home::skySearchPort.get() : home::SkySearchPort{};
  port.chooseYears = home::yearDialogContent;
  home::skySearchPort.fill(std::move(port));

  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  hooks.buildSkySearchResults = [](QWidget* parent) -> QWidget* {
    return new home::SkySearchResultsPane(home::SkySearchService::instance(), parent);
  };
  hooks.skySearchHoldsResults = [] { return home::SkySearchService::instance().results().has_value(); };
  hooks.skySearchActive = [] { return home::SkySearchService::instance().target().has_value(); };
  hooks.skySearchRun = [] { return home::SkySearchService::instance().generation(); };
  hooks.skySearchChanges = &home::SkySearchService::instance();
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace orvane::root
