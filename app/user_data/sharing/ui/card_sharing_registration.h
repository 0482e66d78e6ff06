#pragma once

namespace orvane::user_data {

// The card pages' share button: the cards it names, as the catalogue of
// shared cards gives them, are shared over the planning moment and place.
void registerCardSharing();

}  // namespace orvane::user_data
