#include "root/startup/viewfinder_to_home.h"

#include "home/menu/ports.h"
#include "viewfinder/home_menu_entries.h"

namespace orvane::root {

void connectViewfinderToHome() {
  home::HomeMenuPort services = home::homeMenuPort.get();
  // Every background opens the terrain scene of the planning place: the scene is
  // what the backgrounds are drawn behind, and it is drawn from local data alone.
  services.openViewfinderMode = [](const QWidget* context, home::ViewfinderBackground) {
    viewfinder::openScenePreview(context);
  };
  services.arPage = &viewfinder::buildArViewPage;
  services.resetArView = &viewfinder::resetArView;
  home::homeMenuPort.fill(std::move(services));
}

}  // namespace orvane::root
