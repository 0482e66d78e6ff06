#pragma once

namespace orvane::home {

// Gives the place providers that need a key the user's provider credentials
// and the count of their use.
void registerGeocoders();

}  // namespace orvane::home
