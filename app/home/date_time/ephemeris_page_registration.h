#pragma once

namespace orvane::home {

// The date-time panel's ephemeris page on the panel's drag and rest steps,
// and what the page needs of the home screen: the feature tour's anchors,
// the home map view's size, place and pixel ratio, the sky search's results
// and year dialog, and the eclipse files fetched ahead. The home module calls
// it once.
void registerEphemerisPage();

}  // namespace orvane::home
