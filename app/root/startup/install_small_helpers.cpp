#include "root/startup/install_small_helpers.h"

#include "user_data/offline_regions/offline_summary_sheet_height.h"

namespace orvane::root {

void installSmallHelpers() { user_data::loadSummarySheetHeight(); }

}  // namespace orvane::root
