#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/archive/imported_document.h"
#include "common/state/core/port_registry.h"
#include "user_data/tracks/core/kml_track_reader.h"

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

// The region reader of the map's KML files, for the track import: the
// polygons of a KML text as region tracks, also in a file that holds lines.
// Left empty, a KML file gives its lines and tracks and no region tracks.
struct TracksKmlRegionsPort {
  // Throws TrackImportError ("That KML could not be read: ...").
  std::function<std::vector<KmlRegionTrack>(std::string_view defaultTitle, std::string_view text)>
      readKmlRegionTracks{};
  // The same for a document read as it comes, so that a file is not held
  // whole; left empty, a document is read whole for readKmlRegionTracks.
  std::function<std::vector<KmlRegionTrack>(std::string_view defaultTitle, const common::ImportedDocument& document)>
      readKmlRegionTracksOfDocument{};
};
inline common::Port<TracksKmlRegionsPort> tracksKmlRegionsPort{"user_data/tracks/TracksKmlRegions",
                                                               common::PortNeed::optional};

// What the add-track menu reaches in the map's features.
struct AddTrackPort {
  // The special handling of opened KML and GPX files (point placemarks split
  // into markers and tracks, polygons as region tracks or markers); answers
  // whether it took the file. Left empty, every file goes to the track import.
  std::function<QCoro::Task<bool>(QWidget* context, common::ImportedDocument document)> openKmlOrGpxSpecially{};
  // Starts drawing a track on the home map. Left empty, the menu offers no
  // drawing.
  std::function<void(QWidget* context)> startTrackDrawing{};
};
inline common::Port<AddTrackPort> addTrackPort{"user_data/tracks/AddTrack", common::PortNeed::optional};

}  // namespace orvane::user_data
