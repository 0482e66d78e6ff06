#include "root/startup/install_viewfinder_scene.h"

#include <QPointer>
#include <string>

#include "home/menu/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route_registry.h"
#include "viewfinder/ar/ar_scene_store.h"
#include "viewfinder/ar/ui/ar_view_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/routes.h"

namespace orvane::root {

namespace {

QCoro::Task<> openScene(QPointer<const QWidget> context) {
  platform::ui::Navigator* navigator = context ? platform::ui::Navigator::rootOf(context) : nullptr;
  if (!navigator) co_return;
  try {
    auto pushed = navigator->pushNamed(viewfinder::kScenePreviewRoute);
    co_await pushed;
  } catch (const platform::ui::UnknownRouteError&) {
    platform::logLine(std::string("[home menu] ") + viewfinder::kScenePreviewRoute + " is not available");
  }
}

}  // namespace

void installViewfinderScenePorts() {
  home::HomeMenuPort services = home::homeMenuPort.filled() ? home::homeMenuPort.get() : home::HomeMenuPort{};
  // Every background opens the terrain scene of the planning place: the scene is
  // what the backgrounds are drawn behind, and it is drawn from local data alone.
  services.openViewfinderMode = [](const QWidget* context, home::ViewfinderBackground) {
    platform::runDetached(openScene(context));
  };
  services.arPage = []() -> QWidget* { return new viewfinder::ArViewPage; };
  services.resetArView = [] {
    viewfinder::resetArScene();
    viewfinder::viewfinderSettingValues().arActive.setValue(false);
  };
  home::homeMenuPort.fill(std::move(services));
}

}  // namespace orvane::root
