#include "user_data/user_data_module.h"

#include "user_data/markers/markers_registration.h"
#include "user_data/offline_regions/offline_summary_sheet_height.h"
#include "user_data/time_zones/time_zones_registration.h"

namespace orvane::user_data {

void registerUserDataModule() {
  registerMarkers();
  registerTimeZones();
  // The offline summary sheet opens at the height it was left at.
  loadSummarySheetHeight();
}

}  // namespace orvane::user_data
