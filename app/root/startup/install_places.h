#pragma once

namespace orvane::root {

// The place services: the blocked geocoder hosts and the backend relay for
// the geo fetches, and the stored blocked hosts and place names for the home
// page's start.
void installPlacesPorts();

}  // namespace orvane::root
