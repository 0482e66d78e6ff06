#pragma once

#include <functional>
#include <string>

#include "common/state/core/port_registry.h"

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

// What the tracks page shows of a running recording: the banner over its list
// (the recording display lives with the recorder). Without it the page shows
// no banner.
struct TrackListRecordingPort {
  std::function<QWidget*(QWidget* parent)> recordingBanner{};
};
inline common::Port<TrackListRecordingPort> trackListRecordingPort{"map/selection/ui/tracks/TrackListRecordingPort",
                                                                   common::PortNeed::optional};

}  // namespace orvane::map
