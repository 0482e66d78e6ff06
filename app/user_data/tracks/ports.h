#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "common/state/core/port_registry.h"
#include "user_data/tracks/core/track_import.h"

class QWidget;

namespace orvane::user_data {

// The device-link status card of the user tracks, rebuilt with the device
// link and the account; it shows nothing unless its feature is on and a user
// is signed in, and with `showInSandbox` false nothing while the link is in
// its sandbox state. Left empty (no device link in this application), no card
// is shown.
struct DeviceLinkCardPort {
  std::function<QWidget*(bool showInSandbox)> deviceLinkStatusCard{};
};
inline common::Port<DeviceLinkCardPort> deviceLinkCardPort{"user_data/tracks/DeviceLinkCard",
                                                           common::PortNeed::optional};

// The KML track reader of the map's file readers, for the track import.
// Left empty, a KML file is refused with "KML track files are not available."
struct TracksKmlReaderPort {
  // The tracks of a KML text: one per placemark line or gx:Track, one per
  // polygon region. Throws TrackImportError ("That KML could not be read: ...").
  std::function<std::vector<ParsedTrack>(std::string_view path, std::string_view text)> readKmlTrackFile{};
};
inline common::Port<TracksKmlReaderPort> tracksKmlReaderPort{"user_data/tracks/TracksKmlReader",
                                                             common::PortNeed::optional};

}  // namespace orvane::user_data
