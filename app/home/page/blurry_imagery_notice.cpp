/*
 * Watches the home map and shows a message once its domestic satellite imagery is zoomed in past
 * what the source offers. Changes of the map model, the provider and the map choices all lead to
 * check, which works out the imagery shown and compares the zoom with its threshold. Sources
 * already announced are kept across stop and start, so the same object does not repeat a warning.
 */
#include "home/page/blurry_imagery_notice.h"

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "geodata/imagery/home_map_provider.h"
#include "home/page/ports.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_model_changes.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

// The names are what domesticImageryShown takes as its engine; a value outside the enum gives an
// empty name.
const char* engineName(geodata::HomeMapProvider provider) {
  switch (provider) {
    case geodata::HomeMapProvider::amap:
      return "amap";
    case geodata::HomeMapProvider::apple:
      return "apple";
    case geodata::HomeMapProvider::google:
      return "google";
    case geodata::HomeMapProvider::kakao:
      return "kakao";
    case geodata::HomeMapProvider::mapbox:
      return "mapbox";
    case geodata::HomeMapProvider::raster:
      return "raster";
    case geodata::HomeMapProvider::windy:
      return "windy";
  }
  return "";
}

const char* imageryNameKey(DomesticImagery imagery) {
  switch (imagery) {
    case DomesticImagery::amap:
      return "text_amap";
    case DomesticImagery::tencent:
      return "text_tencent";
    case DomesticImagery::baidu:
      return "text_baidu";
  }
  return "text_amap";
}

}  // namespace

void BlurryImageryNotice::start(QWidget* page, std::function<QWidget*()> layersButton) {
  // Drops the listeners of an earlier start, so that one map change does not run check twice.
  stop();
  page_ = page;
  layersButton_ = std::move(layersButton);
  listeners_.push_back(map::homeMapModelChanges().addListener([this] { check(); }));
  listeners_.push_back(geodata::homeMapProviderNotifier().addListener([this] { check(); }));
  if (const auto& listen = homePageServicesPort.get().listenMapChoices) listeners_.push_back(listen([this] { check(); }));
}

void BlurryImageryNotice::stop() {
  listeners_.clear();
  page_ = nullptr;
  layersButton_ = {};
}

void BlurryImageryNotice::check() {
  if (!page_) return;
  const HomePageServicesPort& port = homePageServicesPort.get();
  const std::string style = port.rasterStyleChoice ? port.rasterStyleChoice() : std::string();
  const std::string source = port.googleTileSourceChoice ? port.googleTileSourceChoice() : std::string();
  const std::optional<DomesticImagery> imagery =
      domesticImageryShown(engineName(geodata::homeMapProviderNotifier().value()), style, source);
  const std::optional<double> zoom = map::homeMapCamera().currentCameraZoom();
  // A zoom equal to the threshold already warns: AMap at 19.0 goes on, at 18.9 it returns.
  // Returning early announces nothing, so zooming in later can still warn.
  if (!imagery || !zoom || *zoom < blurryImageryZoom(*imagery) || announced_.contains(*imagery)) return;
  announced_.insert(*imagery);
  QWidget* page = page_;
  const QString name = common::viewMessage(page, imageryNameKey(*imagery));
  common::SnackAction action{
      .label = common::viewMessage(page, "hmprefs_map_layers"),
      .color = platform::ui::Theme::of(page).colors().accent,
      .onPressed = [page = page_, getter = layersButton_] {
        // Holds its own copies of the page pointer and the getter instead of this notice, so the
        // action still works after stop. The page may be gone by the time it is pressed, and the
        // button is looked up only then.
        if (!page) return;
        QWidget* button = getter ? getter() : nullptr;
        if (const auto& open = homePageServicesPort.get().showLayersSheet) open(button != nullptr ? button : page.data());
      }};
  common::showSnackMessage(page, common::viewMessage(page, "hmap_domestic_satellite_blurry", {{"map", name.toStdString()}}),
                           std::move(action), kNoticeDuration);
}

}  // namespace orvane::home
