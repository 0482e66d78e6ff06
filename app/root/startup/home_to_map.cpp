#include "root/startup/home_to_map.h"

#include <utility>

#include "common/l10n/message_lookup.h"
#include "home/shell/home_page_slot.h"
#include "map/overlays/rockets/ports.h"
#include "user_data/views/rocket_point_dialog.h"

namespace orvane::root {

void connectHomeToMap() {
  map::RocketLaunchesPort launches = map::rocketLaunchesPort.get();
  launches.showTrackPoint = [](map::RocketTrackPoint point) -> QCoro::Task<> {
    QWidget* page = home::currentHomePage();
    if (page == nullptr) co_return;
    co_await user_data::showRocketPointDialog(
        page, {.title = point.title,
               .secondsAfterLaunch = point.secondsAfterLaunch,
               .heightKm = point.heightKm,
               .confidenceText = common::appMessagesOf(page)->message(map::rocketConfidenceKey(point.sourceKind)),
               .provisional = map::rocketEstimatedProfile(point.sourceKind)});
  };
  map::rocketLaunchesPort.fill(std::move(launches));
}

}  // namespace orvane::root
