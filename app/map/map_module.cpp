#include "map/map_module.h"

#include "map/engines/ports.h"
#include "map/engines/ui/china_map_prompt.h"
#include "map/map_services_registration.h"
#include "map/map_taps_registration.h"
#include "map/provider_credentials_registration.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "map/selection/ui/selection_sheets_registration.h"

namespace orvane::map {

void registerMapModule() {
  // The keys come before the home map, whose restore reads them.
  registerProviderCredentials();
  registerWebMapKeyCheck();
  registerImageryTileAddresses();
  registerMapDataServices();
  registerMapStart();
  registerMapTaps();
  registerSelectionSheets(SelectionSheetRegistry::instance());
  chinaMapPromptPort.fill({.askChinaMapFirstRun = [](QWidget* context) { return askChinaMapFirstRun(context); }});
}

}  // namespace orvane::map
