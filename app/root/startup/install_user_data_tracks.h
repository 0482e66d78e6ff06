#pragma once

namespace orvane::root {

// The track import reads the polygons of KML files with the map's region
// reader.
void installTrackFileReaders();

// The home menu's Tracks entry opens the user's Tracks list.
void installTrackListPage();

}  // namespace orvane::root
