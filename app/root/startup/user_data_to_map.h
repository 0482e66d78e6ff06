#pragma once

namespace orvane::root {

// What the map's views ask of the user data's views: the home map's "add
// marker" editor (a new marker at the selected point, pin or map centre
// opens the marker editor page), the recording banner over the Tracks list
// and a trail's "Find center" result. Both sides are ui/ folders of
// different areas; this edge is the root's.
void connectUserDataToMap();

}  // namespace orvane::root
