#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aerospace/satellites/core/live_satellite_request.h"
#include "aerospace/satellites/live_element_set_resolver.h"
#include "base/date_time.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {
class HomeMapItems;
}

namespace orvane::aerospace {

// Whether the map legend shows the live satellite rows.
struct LiveSatelliteLegendState {
  bool shown = false;
  friend bool operator==(const LiveSatelliteLegendState&, const LiveSatelliteLegendState&) = default;
};
platform::ValueNotifier<LiveSatelliteLegendState>& liveSatelliteLegendState();

// The label a marker image shows: the label trimmed, "SAT" when that is empty.
std::string liveMarkerLabel(const std::string& label);

// Where the live layer gets its satellites and does its orbital work.
struct LiveSatelliteLayerSources {
  // The satellites to draw at an instant (collectLiveInputs).
  std::function<QCoro::Task<std::vector<LiveSatelliteInput>>(base::DateTime instant)> collectInputs{};
  // The orbital work, run off the UI loop (computeLiveSatellites).
  std::function<std::vector<LiveSatelliteResult>(const LiveSatelliteRequest& request)> compute{};
};

// The live satellites on the home map: up to three of the selection (the ISS
// and the Chinese station when nothing is selected) at the planning time,
// each with a labelled marker, its ground track with the stretches bright in
// a dark sky, and its Sun and Moon transit zones. Active while the station
// tools are open or the live-satellites switch is on; it recomputes once a
// second while the planning clock follows now, and when the pinned minute
// changes. The orbital work runs in a short-lived background worker; marker
// images are painted once per label, pixel ratio and palette. UI loop.
class LiveSatelliteLayer {
 public:
  // Members left empty: the layer's own collectLiveInputs and computeLiveSatellites.
  using Sources = LiveSatelliteLayerSources;

  LiveSatelliteLayer(map::HomeMapItems& items, Sources sources = {});
  ~LiveSatelliteLayer();
  LiveSatelliteLayer(const LiveSatelliteLayer&) = delete;
  LiveSatelliteLayer& operator=(const LiveSatelliteLayer&) = delete;

  // Replaces the given flags; turning active draws at once, turning inactive
  // removes every map object of the layer and drops a running computation.
  void configure(std::optional<bool> stationToolOpen, std::optional<bool> layerSwitchOn);
  bool active() const { return stationToolOpen_ || layerSwitchOn_; }

  QCoro::Task<> refreshLiveSatellites(bool force = false);
  void clearLiveSatellites();
  // The satellites of the selection at an instant: for one more than 6 hours
  // past with the archive's element sets of then, else the current ones.
  QCoro::Task<std::vector<LiveSatelliteInput>> collectLiveInputs(base::DateTime instant);
  QCoro::Task<std::vector<LiveSatelliteInput>> fetchLiveElementSets();
  // The marker image of a label: PNG bytes. Throws std::runtime_error
  // "Satellite marker image encoding failed" when no bytes come out.
  std::string paintSatelliteMarker(const std::string& label);
  void applyLiveSatellites(const std::vector<LiveSatelliteResult>& results,
                           const std::map<std::string, std::string>& images);
  // The palette changed: every image is painted again.
  void onPaletteChanged();

  int markerCount() const { return markerCount_; }
  int generation() const { return generation_; }
  bool busy() const { return busy_; }
  std::size_t markerImageCount() const { return markerImages_.size(); }
  // How many computations were started (tests).
  int computations() const { return computations_; }

 private:
  void attachHandlers();
  void detachHandlers();
  std::string imageKey(const std::string& text) const;

  map::HomeMapItems& items_;
  Sources sources_;
  bool stationToolOpen_ = false;
  bool layerSwitchOn_ = false;
  std::optional<base::DateTime> lastKeyTime_;
  int generation_ = 0;
  bool busy_ = false;
  bool pending_ = false;
  int markerCount_ = 0;
  int computations_ = 0;
  std::optional<std::vector<LiveSatelliteInput>> cachedInputs_;
  std::optional<std::string> cachedInputsKey_;
  std::optional<base::DateTime> cachedInputsAt_;
  double pixelRatio_ = 3.0;
  std::map<std::string, std::string> markerImages_;
  std::vector<platform::ListenerHandle> handlers_;
  platform::ListenerHandle paletteListener_;
  std::shared_ptr<LiveElementSetResolver> resolver_ = std::make_shared<LiveElementSetResolver>();
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::aerospace
