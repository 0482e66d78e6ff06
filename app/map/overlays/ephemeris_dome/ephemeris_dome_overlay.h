#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/context/day_event.h"
#include "map/overlays/ephemeris_dome/core/dome_geometry.h"
#include "map/overlays/ephemeris_dome/core/ephemeris_lines.h"
#include "map/overlays/ephemeris_dome/home_sky_overlay_state.h"
#include "map/painters/core/pin_sky_items.h"
#include "map/state/home_map_controller.h"
#include "map/state/map_layer.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

class MapOverlayStack;
class PinSkyOverlayPainter;

// The dome the web map page draws, or none; the web map view sends it to its page.
platform::ValueNotifier<std::optional<EphemerisLinesState>>& ephemerisLinesNotifier();

// A direction ray's on-screen end points toward a camera pin off the view.
struct EphemerisRayEnds {
  PlanePoint end;
  std::optional<PlanePoint> reverseEnd{};
  friend bool operator==(const EphemerisRayEnds&, const EphemerisRayEnds&) = default;
};

// The planning day's moonrise and moonset, each when it happens.
struct MoonRiseSetPair {
  std::optional<common::DayEvent> moonrise{};
  std::optional<common::DayEvent> moonset{};
};

// The sky dome around the camera pin, the scene pin or the map centre for
// the planning time and place: the Sun, the Moon, the Milky-Way core and its
// arc, the selected sky objects, the day's rise and set directions and
// paths, the shadow directions and the night shade. It
// paints one layer of the overlay stack (none without a stack) and, while
// the web map is the live engine, publishes the same lines for its page.
// It keeps the anchor pin's screen point, the ends of the rays toward a
// camera pin off the view and the day's moon events; every asynchronous
// answer that is no longer current is dropped. UI thread.
class EphemerisDomeOverlay : public QObject {
 public:
  static constexpr const char* kLayer = "pin_sky_overlay";

  EphemerisDomeOverlay(MapOverlayStack* stack, SkyLayerMap map,
                       HomeMapController& controller = HomeMapController::instance());
  ~EphemerisDomeOverlay() override;

  // Builds the dome from the current inputs.
  void rebuild();
  // Asks the map engine for the anchor pin's screen point (500 ms retries).
  void refreshAnchorScreenPosition();
  // Traces the rays toward a camera pin off the view.
  void computeOffscreenRays(std::optional<QPointF> pinScreen = std::nullopt);
  // Brings the moon events to the planning day and place.
  void refreshDomeMoonEvents();

  DomeAnchorKind anchor() const;
  // The dome centre and radius of the last build; none while nothing shows.
  std::optional<QPointF> centre() const { return centre_; }
  double radius() const { return radius_; }
  const PinSkyOverlayPainter* painter() const { return painter_.get(); }
  const std::map<std::string, EphemerisRayEnds>& rayEnds() const { return rayEnds_; }
  const std::optional<MoonRiseSetPair>& moonEvents() const { return moonEvents_; }
  const std::optional<QPointF>& anchorScreenPosition() const { return anchorScreenPosition_; }
  // The terrain horizon of the planning place (360 altitudes from north),
  // once looked up; empty before.
  const std::vector<double>& terrainHorizon() const { return horizon_; }
  // Looks up the terrain horizon when the planning place moved; the dome is
  // built again when it arrives.
  void refreshTerrainHorizon();

 private:
  struct Ray {
    std::string id;
    double azimuth = 0;
    bool reverse = false;
  };
  std::optional<common::GeoPoint> anchorPoint(DomeAnchorKind kind) const;
  std::optional<QPointF> domeCentre(DomeAnchorKind kind, QSizeF size) const;
  bool anythingShown() const;
  // The Sun's and the Moon's rise and set sweeps to draw, from the port.
  std::vector<SweepArcItem> sweepArcItems() const;
  DomeItems gatherItems() const;
  std::vector<common::DayEvent> moonEventList() const;
  std::vector<Ray> rayTargets(const DomeItems& items) const;
  void publishLines(const DomeItems& items, DomeAnchorKind kind);
  void clearLayer();
  std::shared_ptr<const SunMoonPaths> sunMoonPaths();
  QCoro::Task<> runAnchorRefresh();
  QCoro::Task<> runRays(std::optional<QPointF> pinScreen);
  QCoro::Task<> runMoonEvents(std::string key);
  QCoro::Task<> runTerrainHorizon(double latitude, double longitude);
  double bearing() const;
  double tilt() const;

  MapOverlayStack* stack_;
  SkyLayerMap map_;
  HomeMapController& controller_;
  std::optional<DomeAnchorKind> frozenAnchor_;
  std::shared_ptr<const PinSkyOverlayPainter> painter_;
  std::optional<QPointF> centre_;
  double radius_ = 0;
  std::shared_ptr<const SunMoonPaths> paths_;
  HomeSkyOverlayState skyState_;

  std::optional<QPointF> anchorScreenPosition_;
  bool anchorRefreshBusy_ = false;
  bool anchorRefreshPending_ = false;
  int anchorGeneration_ = 0;
  QTimer retryTimer_;
  int rayGeneration_ = 0;
  std::map<std::string, EphemerisRayEnds> rayEnds_;
  std::optional<MoonRiseSetPair> moonEvents_;
  std::string moonEventsKey_;
  int moonEventsGeneration_ = 0;
  std::optional<std::pair<double, double>> horizonPlace_;
  std::vector<double> horizon_;
  int horizonGeneration_ = 0;

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
