#include "root/startup/viewfinder_to_home.h"

#include <QPointer>

#include "home/menu/ports.h"
#include "home/page/ports.h"
#include "home/shell/home_page_hooks.h"
#include "platform/ui/navigator.h"
#include "viewfinder/home_menu_entries.h"
#include "viewfinder/page/ui/viewfinder_page_host.h"
#include "viewfinder/page/viewfinder_page_state.h"

namespace orvane::root {

void connectViewfinderToHome() {
  home::HomeMenuPort services = home::homeMenuPort.get();
  // A viewfinder mode of the menu opens the home page's viewfinder with that
  // background: the page takes it from the pending slot as it opens (or at
  // once when it is open).
  services.openViewfinderMode = [](const QWidget* context, viewfinder::ViewfinderBackground background) {
    viewfinder::pendingViewfinderBackground().setValue(background);
    const home::HomePageHooks& hooks = home::homePageHooks();
    if (!hooks.setViewfinderMode) {
      viewfinder::pendingViewfinderBackground().setValue(std::nullopt);
      return;
    }
    if (platform::ui::Navigator* navigator = context ? platform::ui::Navigator::rootOf(context) : nullptr) {
      navigator->popUntil([](const platform::ui::Route&) { return false; });
    }
    hooks.setViewfinderMode(true);
  };
  services.arPage = &viewfinder::buildArViewPage;
  services.resetArView = &viewfinder::resetArView;
  home::homeMenuPort.fill(std::move(services));

  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildViewfinderView = [](const char* identity, home::HomeViewfinderCallbacks callbacks) -> QWidget* {
    viewfinder::ViewfinderConfiguration params;
    params.key = identity;
    params.liveOverlays = true;
    params.persistBackground = true;
    params.followPinsEnabled = params.key == "workspace-vr";
    params.callbacks.close = std::move(callbacks.close);
    params.callbacks.fullscreenChanged = std::move(callbacks.hidesTopControls);
    params.callbacks.panelStateChanged = std::move(callbacks.panelOpen);
    params.callbacks.bottomPanelOpen = std::move(callbacks.hidesDatePanel);
    return new viewfinder::ViewfinderPageHost(std::move(params));
  };
  home::homePageViewsPort.fill(std::move(views));
}

}  // namespace orvane::root
