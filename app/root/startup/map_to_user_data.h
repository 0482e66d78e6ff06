#pragma once

namespace orvane::root {

// What the user data's lists, tracks and plan export ask of the map's views:
// the marker list's focus, camera moves, sharing and bulk editor, the
// add-track menu's sketch and its special opening of KML and GPX files, and
// the plan export's file name dialog. They are views in map/selection/ui and
// map/regions/ui, which the user data may not include; this edge is the root's.
void connectMapToUserData();

}  // namespace orvane::root
