#pragma once

namespace orvane::map {

// What the user data's lists and tracks ask of the map's views: the marker
// list's focus, camera moves, sharing and bulk editor, the add-track menu's
// sketch and its special opening of KML and GPX files. Part of
// registerMapModule().
void registerUserDataActions();

}  // namespace orvane::map
