#include "root/startup/install_home_share_sheet.h"

#include "home/plan_qr/ports.h"
#include "map/selection/ui/markers/marker_sharing.h"

namespace orvane::root {

void installShareSheet() {
  home::ShareSheetPort port;
  port.shareMarkerItems = [](const QWidget* context, std::vector<user_data::UserDataItem> markers) -> QCoro::Task<> {
    return map::shareMarkerItems(context, std::move(markers));
  };
  home::shareSheetPort.fill(std::move(port));
}

}  // namespace orvane::root
