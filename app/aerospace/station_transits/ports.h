#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"
#include "platform/core/listenable.h"

class QColor;
class QPainter;
class QRectF;
class QWidget;

namespace orvane::aerospace {

struct PassPreviewRequest;

// What the pass shoot planner needs of the skyglow of the planning place: its
// light-pollution level (0 for a dark sky, 1 for a bright one) when the
// planning place's skyglow record is loaded. Empty, or none: the planner
// takes a dark sky.
struct PassShootSkyglowPort {
  std::function<std::optional<double>()> lightPollutionLevel{};
};
inline common::Port<PassShootSkyglowPort> passShootSkyglowPort{"aerospace/station_transits/PassShootSkyglow",
                                                               common::PortNeed::optional};

// The painter of a capture run's frame strip (the photo tools' shot
// segments): `count` segments in `segment` on a `track` in the rectangle.
// Empty: the progress bar shows only its marker.
struct ShootRunStripPort {
  std::function<void(QPainter&, const QRectF&, int count, const QColor& segment, const QColor& track)> paintStrip{};
};
inline common::Port<ShootRunStripPort> shootRunStripPort{"aerospace/station_transits/ShootRunStrip",
                                                         common::PortNeed::optional};

// The 3D (VR) preview of a pass that the pass shoot planner can show: a view
// of the request's frames over the pass's track. Empty: the planner offers
// no preview.
struct PassPreviewPort {
  std::function<QWidget*(const PassPreviewRequest& request, QWidget* parent)> buildPreview{};
};
inline common::Port<PassPreviewPort> passPreviewPort{"aerospace/station_transits/PassPreview",
                                                     common::PortNeed::optional};

// What a small sky-only viewfinder embedded in a page is asked to show: the
// place, the direction (degrees), the lens, the key that changes with what
// it shows, and its display options (the four after the lens, the one
// before the azimuth and the last one).
struct EmbeddedViewfinderRequest {
  common::GeoPoint location{};
  double azimuthDeg = 0;
  double altitudeDeg = 0;
  double focalLengthMm = 50;
  std::string key;
  std::array<bool, 4> optionsAfterFocal{};
  bool optionBeforeAzimuth = false;
  bool lastOption = false;
  // The viewfinder keeps the background the user chooses there.
  bool persistBackground = false;
};
// The viewfinder's embedded sky view. Empty: the framing previews take no
// space.
struct EmbeddedViewfinderPort {
  std::function<QWidget*(const EmbeddedViewfinderRequest& request, QWidget* parent)> build{};
};
inline common::Port<EmbeddedViewfinderPort> embeddedViewfinderPort{"aerospace/station_transits/EmbeddedViewfinder",
                                                                   common::PortNeed::optional};

// What the transit detail view needs of the transit capture run. Left empty:
// nothing is armed and the shoot button has no page to open (a tap says so
// in the log).
struct TransitDetailCapturePort {
  // The satellite name and transit instant of the armed transit, none when
  // nothing is armed.
  std::function<std::optional<std::pair<std::string, base::DateTime>>()> armedTransit{};
  // Changes whenever the armed transit does.
  std::function<platform::Listenable*()> armedTransitChanged{};
  // Opens the transit shoot page above `from` for the prediction, the same
  // transit of the other element source, the caller's element set and the
  // headline.
  std::function<void(const QWidget* from, const StationTransitPrediction& prediction,
                     const std::optional<StationTransitPrediction>& otherSource, const TleRecord& satelliteRef,
                     const QString& title)>
      openTransitShootPage{};
};
inline common::Port<TransitDetailCapturePort> transitDetailCapturePort{
    "aerospace/station_transits/TransitDetailCapturePort", common::PortNeed::optional};

// What the station transit layer needs of the viewfinder. Left empty: the
// stations overlay item reads as on (nothing to switch), the viewfinder's
// satellite overlay is not told to redraw, and aiming the viewfinder only
// turns the shared camera direction.
struct StationTransitViewfinderPort {
  // The "stations" item of the viewfinder overlay preferences.
  std::function<bool()> stationsOverlayOn{};
  // Flips that item, saves and notifies.
  std::function<void()> toggleStationsOverlay{};
  // Raises the revision of the viewfinder's satellite overlay by one.
  std::function<void()> bumpSatelliteRevision{};
  // Points the viewfinder at azimuth and altitude (degrees), clears the map
  // selections and refreshes the viewfinder.
  std::function<QCoro::Task<>(double azimuthDeg, double altitudeDeg)> aimViewfinderAt{};
  // Sets the date-time panel's time-scale step (clamped to 0..4).
  std::function<void(double step)> setTimeScaleStep{};
  // Draws the Sun and the Moon as their realistic pictures and returns what
  // puts back the drawing mode that was in force before.
  std::function<std::function<void()>()> showRealisticBodies{};
};
inline common::Port<StationTransitViewfinderPort> stationTransitViewfinderPort{
    "aerospace/station_transits/StationTransitViewfinderPort", common::PortNeed::optional};

}  // namespace orvane::aerospace
