#include "root/startup/install_home_page.h"

#include "common/widgets/dialogs/ports.h"
#include "home/page/ports.h"
#include "home/plans/ui/home_plan_strip.h"
#include "home/rail/ports.h"
#include "home/shell/side_pane.h"
#include "home/shell/ui/modal_page_host.h"
#include "home/update_check/app_update_check.h"
#include "home/update_check/published_update_check.h"
#include "map/pins/location_precision.h"
#include "map/settings/ui/locate_button.h"
#include "platform/core/async.h"
#include "user_data/plans/ports.h"

namespace orvane::root {

void installHomePagePorts() {
  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildStatusStrip = [](std::optional<std::set<std::string>> owners) -> QWidget* {
    return new home::HomePlanStrip(std::move(owners));
  };
  home::homePageViewsPort.fill(std::move(views));
  home::HomeRailPort rail = home::homeRailPort.get();
  rail.buildCurrentLocationControl = []() -> QWidget* { return new map::LocateButton; };
  home::homeRailPort.fill(std::move(rail));
  home::HomePageServicesPort services = home::homePageServicesPort.get();
  // The plan records save the working session once they are wired; until
  // then there is nothing to save into.
  services.saveSessionToActivePlan = []() -> QCoro::Task<> {
    const auto save = user_data::planRecordsPort.get().saveCurrentViewToPlan;
    if (!save) co_return;
    QCoro::Task<> saving = save();
    co_await saving;
  };
  services.applyLocationTracking = [] { platform::runDetached(map::applyLocationTracking()); };
  // Without the host's updater the check asks the backend for the newest build.
  home::appUpdateVersionPort.fill({.checkPublishedVersion = home::checkPublishedVersion});
  services.checkUpdatesOnStart = [](QWidget* page) -> QCoro::Task<> {
    QCoro::Task<std::optional<home::UpdateCheckOutcome>> checking = home::checkForAppUpdate(page, false);
    co_await std::move(checking);
  };
  home::homePageServicesPort.fill(std::move(services));
  // Pages opened from the home map go to the side pane on a wide window;
  // modal pages get their own nested page stack.
  common::DialogsHomePort dialogs = common::dialogsHomePort.get();
  dialogs.pageInterceptor = home::interceptPageForSidePane;
  dialogs.adaptivePageHost = [](QWidget* page, bool overlayPage, bool panelPage) -> QWidget* {
    return new home::ModalPageHost(page, /*dialogLike=*/panelPage, /*transparentRoute=*/overlayPage);
  };
  dialogs.transparentModalRoute = home::transparentModalRoute;
  common::dialogsHomePort.fill(std::move(dialogs));
}

}  // namespace orvane::root
