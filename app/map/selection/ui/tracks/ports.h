#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/state/core/port_registry.h"
#include "user_data/tracks/core/track.h"
#include "user_data/tracks/core/aircraft_size_entries.h"

class QWidget;

class QWidget;

namespace orvane::map {

// What the track sheet needs of the track overlay: selecting a track on the
// map as the active one (its line, its time on the planning clock). Without
// the overlay the Open action only closes the sheet.
struct TrackOverlayPort {
  std::function<void(const std::string& trackId)> selectTrack{};
};
inline common::Port<TrackOverlayPort> trackOverlayPort{"map/selection/ui/tracks/TrackOverlayPort",
                                                       common::PortNeed::optional};

// What the aircraft type picker lists: the rows of the aircraft type table,
// once it has loaded. Left empty, only the "Unknown" row is offered. The
// length of a type code (none when the table does not know it) sizes a
// track's aircraft; left empty, aircraft are sized as the default airliner.
struct TrackAircraftTypesPort {
  std::function<QCoro::Task<std::vector<user_data::AircraftTypeRow>>()> loadAircraftTypes{};
  std::function<std::optional<double>(const std::string& typeCode)> aircraftTypeLength{};
};
inline common::Port<TrackAircraftTypesPort> trackAircraftTypesPort{"map/selection/ui/tracks/TrackAircraftTypesPort",
                                                                   common::PortNeed::optional};

// The place measurement behind a trail's "Find center": the walked centre of
// the samples, shown with its result sheet under `label`. Left empty, the
// action logs that place measurement is not available.
struct TrackPlaceFixPort {
  std::function<QCoro::Task<>(QWidget* context, std::vector<user_data::KmlPoint> samples, QString label)>
      showWalkedCentre{};
};
inline common::Port<TrackPlaceFixPort> trackPlaceFixPort{"map/selection/ui/tracks/TrackPlaceFixPort",
                                                         common::PortNeed::optional};

// What the tracks page shows of a running recording: the banner over its list
// (the recording display lives with the recorder). Without it the page shows
// no banner.
struct TrackListRecordingPort {
  std::function<QWidget*(QWidget* parent)> recordingBanner{};
};
inline common::Port<TrackListRecordingPort> trackListRecordingPort{"map/selection/ui/tracks/TrackListRecordingPort",
                                                                   common::PortNeed::optional};

}  // namespace orvane::map
