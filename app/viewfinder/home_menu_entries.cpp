#include "viewfinder/home_menu_entries.h"

#include <QPointer>
#include <string>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route_registry.h"
#include "viewfinder/ar/ar_scene_store.h"
#include "viewfinder/ar/ui/ar_view_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/routes.h"

namespace orvane::viewfinder {
namespace {

QCoro::Task<> openScene(QPointer<const QWidget> context, ScenePreviewBackground background) {
  platform::ui::Navigator* navigator = context ? platform::ui::Navigator::rootOf(context) : nullptr;
  if (!navigator) co_return;
  nlohmann::json arguments = nlohmann::json::object();
  if (background == ScenePreviewBackground::streetView) arguments["background"] = "streetView";
  try {
    auto pushed = navigator->pushNamed(kScenePreviewRoute, arguments);
    co_await pushed;
  } catch (const platform::ui::UnknownRouteError&) {
    platform::logLine(std::string("[home menu] ") + kScenePreviewRoute + " is not available");
  }
}

}  // namespace

void openScenePreview(const QWidget* context, ScenePreviewBackground background) {
  platform::runDetached(openScene(context, background));
}

QWidget* buildArViewPage() { return new ArViewPage; }

void resetArView() {
  resetArScene();
  viewfinderSettingValues().arActive.setValue(false);
}

}  // namespace orvane::viewfinder
