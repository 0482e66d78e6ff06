#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>

#include "geodata/imagery/home_map_provider.h"
#include "map/engines/core/home_map_style.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

using geodata::HomeMapProvider;

// The Chinese satellite source behind a base map, whose imagery turns
// blurry past a zoom level.
enum class ChinaSatelliteSource { amap, tencent, baidu };

// The source of the style the engine draws: the selected style on the AMap
// and raster engines, the Google engine's base style on Google, none on
// every other engine and for every other style.
std::optional<ChinaSatelliteSource> chinaSatelliteSource(HomeMapProvider engine, HomeMapStyle selectedStyle,
                                                         std::optional<HomeMapStyle> googleBaseStyle);
// The zoom from which the source's imagery is blurry: 20 for Baidu, 19 else.
double blurryZoomFrom(ChinaSatelliteSource source);

// Warns once per source and home page, with a snack bar of 10 s whose
// action opens the map layers sheet, when the map is zoomed to where the
// source's imagery is blurry. It checks on every settle of the map and on a
// change of engine, style or Google base style while `context` lives.
class DomesticSatelliteWarner {
 public:
  explicit DomesticSatelliteWarner(QWidget* context, std::function<QWidget*()> contextProvider = {});
  ~DomesticSatelliteWarner();
  DomesticSatelliteWarner(const DomesticSatelliteWarner&) = delete;
  DomesticSatelliteWarner& operator=(const DomesticSatelliteWarner&) = delete;

  // One check now.
  void check();
  const std::set<ChinaSatelliteSource>& warned() const { return warned_; }

 private:
  void openLayers() const;

  QPointer<QWidget> context_;
  std::function<QWidget*()> contextProvider_;
  std::set<ChinaSatelliteSource> warned_;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
