#include "aerospace/rockets/rockets_registration.h"

#include "aerospace/rockets/core/rocket_ascent_model.h"
#include "aerospace/rockets/core/rocket_mount_track.h"
#include "aerospace/rockets/server_launch_params.h"
#include "aerospace/rockets/ui/launch_heading_adjuster.h"
#include "aerospace/rockets/ui/launch_list_actions.h"
#include "aerospace/rockets/ui/launch_list_view.h"
#include "aerospace/rockets/ui/rocket_auto_shoot_page.h"
#include "aerospace/rockets/ui/rocket_launch_detail_route.h"
#include "aerospace/rockets/ui/server_trajectory_panel.h"
#include "aerospace/rockets/ui/track_import_sheet.h"
#include "common/widgets/cards/feature_card_pages.h"
#include "platform/core/async.h"

namespace orvane::aerospace {

void registerRockets() {
  // The rocket launches tool card is the launch list itself.
  common::widgets::featureCardPageFactory("rocket_launches") = [] { return new LaunchListView(); };
  launchListActionHooks().ensureServerLaunchParams = ensureServerLaunchParams;
  launchListViewHooks().headingAdjuster = [](const RocketLaunch& launch, bool live, QWidget* parent) -> QWidget* {
    return new LaunchHeadingAdjuster(launch, live, {}, parent);
  };
  // The mount follows an ascent that has visible sky positions, on the
  // auto-shoot page.
  launchListActionHooks().isTrackableAscent = isTrackableAscent;
  launchListActionHooks().pushRocketAutoShoot = [](QWidget* context, std::string title,
                                                   std::optional<base::DateTime> net,
                                                   RocketAscentTrack track) -> QCoro::Task<> {
    co_await pushRocketAutoShootPage(context, QString::fromStdString(title), net, std::move(track));
  };
  // The detail page's photo card imports a stage CSV and, for staff, shows
  // the server trajectory panel.
  LaunchPhotoCardHooks& photoCard = rocketLaunchDetailHooks().photoCard;
  photoCard.showTrackImportSheet = [](QWidget* context, const RocketLaunch& launch) {
    platform::runDetached(showTrackImportSheet(context, launch));
  };
  photoCard.serverTrajectoryPanel = [](QWidget* parent, const RocketLaunch& launch) -> QWidget* {
    return new ServerTrajectoryPanel(launch, parent);
  };
}

}  // namespace orvane::aerospace
