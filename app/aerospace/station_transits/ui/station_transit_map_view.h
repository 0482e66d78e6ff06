#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "aerospace/station_transits/station_transit_map_html.h"

class QLabel;

namespace orvane::platform::web {
class WebPageHost;
}

namespace orvane::aerospace {

// The station transit map in an embedded web page. The page is built once,
// when the view is first shown (so the tile service is reached only then);
// without data or a web engine, or when the page cannot be loaded, the view
// says that the map cannot be shown.
class StationTransitMapView : public QWidget {
 public:
  StationTransitMapView(std::optional<StationTransitMapData> data, std::optional<SimultaneousRegion> region,
                        std::string tileUrlTemplate = kOpenStreetMapTileUrl, QWidget* parent = nullptr);
  ~StationTransitMapView() override;

  // Whether the page has been started (it starts once).
  bool pageLoaded() const { return loaded_; }
  // The page, or null before the first show and without a web engine.
  platform::web::WebPageHost* page() const { return page_.get(); }
  // The text shown instead of the map, or null while the map shows.
  QLabel* unavailableLabel() const { return unavailable_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void loadPage();
  void showUnavailable(const std::string& why);

  std::optional<StationTransitMapData> data_;
  std::optional<SimultaneousRegion> region_;
  std::string tileUrlTemplate_;
  std::unique_ptr<platform::web::WebPageHost> page_;
  QLabel* unavailable_ = nullptr;
  bool loaded_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::aerospace
