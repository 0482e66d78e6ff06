#pragma once

namespace orvane::user_data {

// The bulk editor's marker loading and saving, and the saving of a user
// marker dragged on the map, through the user data store.
void registerMarkers();

}  // namespace orvane::user_data
