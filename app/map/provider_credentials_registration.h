#pragma once

namespace orvane::map {

// The user's provider keys, use flags and layer choices from the
// credentials store, for the tile catalogue, the base-map sources, the
// elevation lookups, the network time-zone lookup and the account page.
void registerProviderCredentials();

// The Google Maps key check, which loads the Maps script from the home
// map's script host. A 3D-tiles check filled before it is kept.
void registerWebMapKeyCheck();

}  // namespace orvane::map
