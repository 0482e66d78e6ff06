#pragma once

namespace orvane::root {

// The track import reads KML files with the map's KML reader.
void installTrackFileReaders();

}  // namespace orvane::root
