#pragma once

namespace orvane::root {

// The track import reads the polygons of KML files with the map's region
// reader, and the add-track menu offers KML and GPX files to the map's
// special handling of opened files first.
void installTrackFileReaders();

// The home menu's Tracks entry opens the user's Tracks list.
void installTrackListPage();

}  // namespace orvane::root
