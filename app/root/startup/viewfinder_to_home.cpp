#include "root/startup/viewfinder_to_home.h"

#include "home/menu/ports.h"
#include "viewfinder/page/core/viewfinder_background.h"
#include "viewfinder/home_menu_entries.h"

namespace orvane::root {

void connectViewfinderToHome() {
  home::HomeMenuPort services = home::homeMenuPort.get();
  // Street View opens the scene over the panorama at the planning place; the
  // picture and 3D-tile backgrounds have no view of their own yet and open the
  // terrain scene, which is drawn from local data alone.
  services.openViewfinderMode = [](const QWidget* context, viewfinder::ViewfinderBackground background) {
    viewfinder::openScenePreview(context, background == viewfinder::ViewfinderBackground::streetView
                                              ? viewfinder::ScenePreviewBackground::streetView
                                              : viewfinder::ScenePreviewBackground::terrain);
  };
  services.arPage = &viewfinder::buildArViewPage;
  services.resetArView = &viewfinder::resetArView;
  home::homeMenuPort.fill(std::move(services));
}

}  // namespace orvane::root
