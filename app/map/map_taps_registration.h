#pragma once

namespace orvane::map {

// Gives the map start centre the device's default places, the default place
// for when no position is known, and the home map's pending camera target.
// This build has no default-city tables, so the default city is their last
// resort, London.
void registerMapStart();

// Gives the map tap routing the home map's pin selection and the markers
// under a tap; the home map engines' taps go to the place-picking views and
// then to the markers under them, their long presses and the centre toggle
// to the selection. The aircraft corridor, station-transit and rocket-launch
// views are not part of this build, so none of them is ever waiting for a
// tap.
void registerMapTaps();

}  // namespace orvane::map
