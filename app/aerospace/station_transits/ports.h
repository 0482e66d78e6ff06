#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "base/date_time.h"
#include "common/state/core/port_registry.h"
#include "platform/core/listenable.h"

class QWidget;

namespace orvane::aerospace {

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
};
inline common::Port<StationTransitViewfinderPort> stationTransitViewfinderPort{
    "aerospace/station_transits/StationTransitViewfinderPort", common::PortNeed::optional};

}  // namespace orvane::aerospace
