#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "aerospace/satellites/core/station_map_data.h"
#include "aerospace/satellites/ui/station_map_request.h"
#include "aerospace/station_transits/core/transit_map_geometry.h"
#include "aerospace/station_transits/station_transit_map_html.h"
#include "platform/core/listener_handle.h"

namespace orvane::platform::web {
class WebPageHost;
}
namespace orvane::common::inline widgets {
class ThemedText;
class ToolPageScaffold;
}  // namespace orvane::common::widgets

namespace orvane::aerospace {

// One computed state of the station map.
struct StationMapTrack {
  std::string stationName;
  base::DateTime time;  // the instant it was computed for, UTC
  double corridorHalfLengthKm = 80;
  std::optional<StationTransitPrediction> prediction;
  StationMapData mapData;
  // With a prediction: the transit's geometry, whose corridor fields hold the
  // transit centre and the strip from which it can be shot.
  std::optional<TransitMapGeometry> transit;
};

// The panel over the map: the station and the time, then the sub-satellite
// point and height and, for a transit, how the observer stands to it and
// the zone to shoot from; on the background at 86 % with a thin border.
class StationMapInfoPanel : public QWidget {
 public:
  explicit StationMapInfoPanel(QWidget* parent = nullptr);
  void showTrack(const StationMapTrack& track);
  QString titleText() const;
  QString subpointText() const;
  // Empty without a prediction.
  QString transitText() const;
  QString corridorText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  common::ThemedText* title_ = nullptr;
  common::ThemedText* subpoint_ = nullptr;
  common::ThemedText* transit_ = nullptr;
  common::ThemedText* corridor_ = nullptr;
};

// A satellite on an embedded web map, titled with its name, with the
// information panel at the bottom. The page's HTML is built once from the
// first track. In the live view (no prediction) every planning-time change
// and every second of the running clock then moves the station on the page
// through its script function updateStation; a transit view is fixed in time
// and draws the transit centre and corridor. Without a web engine the page
// shows a globe and the panel; when the set cannot be propagated it says the
// map cannot be shown.
class StationMapPage : public QWidget {
 public:
  // Map tiles come from `tileUrlTemplate` (Leaflet's {s}/{z}/{x}/{y} form).
  explicit StationMapPage(StationMapRequest request, QWidget* parent = nullptr,
                          std::string tileUrlTemplate = kOpenStreetMapTileUrl);
  ~StationMapPage() override;

  // The track for `time` (the request's time when none), in UTC.
  std::optional<StationMapTrack> computeStationMapTrack(std::optional<base::DateTime> time = std::nullopt) const;
  // Recomputes for the planning instant and sends one update once the page
  // has loaded.
  void refreshStationMap();

  const std::optional<StationMapTrack>& track() const { return track_; }
  platform::web::WebPageHost* webController() const { return web_.get(); }
  bool pageLoaded() const { return pageLoaded_; }
  bool htmlLoaded() const { return htmlLoaded_; }
  StationMapInfoPanel* infoPanel() const { return panel_; }
  common::ToolPageScaffold* scaffold() const { return scaffold_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void startStationMap();
  void loadStationMapPage();
  void placePanel();

  StationMapRequest request_;
  std::string tileUrlTemplate_;
  std::optional<StationMapTrack> track_;
  std::unique_ptr<platform::web::WebPageHost> web_;
  bool pageLoaded_ = false;
  bool htmlLoaded_ = false;
  bool started_ = false;
  common::ToolPageScaffold* scaffold_ = nullptr;
  QWidget* body_ = nullptr;
  StationMapInfoPanel* panel_ = nullptr;
  platform::ListenerHandle tickListener_;
  platform::ListenerHandle clockListener_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::aerospace
