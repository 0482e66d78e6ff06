#pragma once

namespace orvane::home {

// Gives the home search sheet its place providers (the open-geocoder search
// under "geonames" and the key-based providers) in the interface language of
// the sheet, its result cache, the sky object and marker searches and what a
// picked hit opens; and the geo fetches their blocked hosts and backend relay.
// Part of registerHomeModule().
void registerSearch();

}  // namespace orvane::home
