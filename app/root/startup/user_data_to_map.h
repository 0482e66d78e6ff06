#pragma once

namespace orvane::root {

// What the map's track views ask of the user data's views: the recording
// banner over the Tracks list and a trail's "Find center" result. Both sides
// are ui/ folders of different areas; this edge is the root's.
void connectUserDataToMap();

}  // namespace orvane::root
