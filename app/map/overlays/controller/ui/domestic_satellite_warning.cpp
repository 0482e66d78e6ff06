/*
 * Warns the user when the Chinese satellite imagery on the home map is zoomed to where it turns
 * blurry. A settle of the camera or a change of engine or style leads to check(), which maps the
 * current choices to a source, compares the camera zoom with that source's limit and shows a snack
 * bar. The set of warned sources lives as long as the warner, so a source is reported at most
 * once.
 */
#include "map/overlays/controller/ui/domestic_satellite_warning.h"

#include <chrono>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/state/home_map_camera.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/ui/home_map_layers_sheet.h"

namespace orvane::map {
namespace {

// Hybrid counts as the same source as plain AMap satellite, so switching between the two does not
// warn a second time.
std::optional<ChinaSatelliteSource> sourceOfStyle(HomeMapStyle style) {
  switch (style) {
    case HomeMapStyle::amapSatellite:
    case HomeMapStyle::amapHybrid: return ChinaSatelliteSource::amap;
    case HomeMapStyle::tencentSatellite: return ChinaSatelliteSource::tencent;
    case HomeMapStyle::baiduSatellite: return ChinaSatelliteSource::baidu;
    default: return std::nullopt;
  }
}

const char* sourceNameKey(ChinaSatelliteSource source) {
  switch (source) {
    case ChinaSatelliteSource::amap: return "text_amap";
    case ChinaSatelliteSource::tencent: return "text_tencent";
    case ChinaSatelliteSource::baidu: return "text_baidu";
  }
  return "text_amap";
}

}  // namespace

std::optional<ChinaSatelliteSource> chinaSatelliteSource(HomeMapProvider engine, HomeMapStyle selectedStyle,
                                                         std::optional<HomeMapStyle> googleBaseStyle) {
  switch (engine) {
    case HomeMapProvider::amap:
    case HomeMapProvider::raster: return sourceOfStyle(selectedStyle);
    // The selected style plays no part on Google: without a base style there is no source.
    case HomeMapProvider::google: return googleBaseStyle ? sourceOfStyle(*googleBaseStyle) : std::nullopt;
    default: return std::nullopt;
  }
}

double blurryZoomFrom(ChinaSatelliteSource source) { return source == ChinaSatelliteSource::baidu ? 20 : 19; }

DomesticSatelliteWarner::DomesticSatelliteWarner(QWidget* context, std::function<QWidget*()> contextProvider)
    : context_(context), contextProvider_(std::move(contextProvider)) {
  const auto recheck = [this] { check(); };
  // Listening leaves the counter as it is.
  listeners_.push_back(
      homeMapCamera().idleRevisionChanges().addListener(recheck));
  listeners_.push_back(homeMapProviderChoice().addListener(recheck));
  listeners_.push_back(rasterStyleChoice().addListener(recheck));
  listeners_.push_back(googleEngineTileSource().addListener(recheck));
}

DomesticSatelliteWarner::~DomesticSatelliteWarner() {
  // The listeners capture this, so they are removed before the warner goes.
  for (platform::ListenerHandle& listener : listeners_) listener.remove();
}

void DomesticSatelliteWarner::check() {
  // A hidden page returns before anything is recorded, so its warning is still due once it is
  // shown.
  if (!context_ || !context_->isVisible()) return;
  const std::optional<ChinaSatelliteSource> source = chinaSatelliteSource(
      homeMapProviderChoice().value(), rasterStyleChoice().value(), googleEngineTileSource().value());
  if (!source) return;
  const std::optional<double> zoom = homeMapCamera().currentCameraZoom();
  if (!zoom || *zoom < blurryZoomFrom(*source)) return;
  // Recording comes after the zoom test: AMap at zoom 18 leaves the set untouched, at 19 it is
  // inserted and warned about, and later checks stop here.
  if (!warned_.insert(*source).second) return;
  const auto messages = common::appMessagesOf(context_);
  const QString text = QString::fromStdString(
      messages->formatMessage("hmap_domestic_satellite_blurry", {{"map", messages->message(sourceNameKey(*source))}}));
  common::showSnackMessage(
      context_, text,
      common::SnackAction{.label = QString::fromStdString(messages->message("hmprefs_map_layers")),
                          .onPressed = [this, alive = QPointer<QWidget>(context_)] {
                            if (alive) openLayers();
                          }},
      std::chrono::seconds(10));
}

void DomesticSatelliteWarner::openLayers() const {
  // The provider is asked at the time of the press; the stored widget is the fallback, and with
  // neither nothing opens.
  QWidget* context = contextProvider_ ? contextProvider_() : nullptr;
  if (!context) context = context_;
  if (context) showLayersSheet(context);
}

}  // namespace orvane::map
